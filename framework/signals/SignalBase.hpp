#pragma once

namespace Zolvan {

// What the registry needs of every signal, whatever its payload. A signal dropped by
// Signals::Clear while one of its dispatches is still running stays alive until that dispatch
// ends, so the listener being run and the loop running it never touch freed memory.
class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    virtual ~SignalBase() = default;

protected:
    bool dispatching() const { return depth_ > 0; }
    bool dropped() const { return dropped_; }
    void BeginDispatch() { ++depth_; }
    // Returns false when the dispatch that ended was the last one of a dropped signal, which
    // is then destroyed: the caller must not touch it afterwards.
    bool EndDispatch();

private:
    friend class Signals;
    int depth_ = 0;
    bool dropped_ = false;
};

}  // namespace Zolvan
