#pragma once

namespace Zolvan {

// A game system takes part in the state lifecycle only through the interfaces it implements.
// They share one marker base (virtual), so a system implementing several is still one
// IGameSystem.
class IGameSystem {
public:
    virtual ~IGameSystem() = default;
};

class IIniting : public virtual IGameSystem {
public:
    virtual void OnInit() = 0;
};

class IRunning : public virtual IGameSystem {
public:
    virtual void OnRun() = 0;
};

class IDisposing : public virtual IGameSystem {
public:
    virtual void OnDispose() = 0;
};

}  // namespace Zolvan
