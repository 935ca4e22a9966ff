#pragma once

namespace Zolvan {

// Root of everything that can be handed to a system's fields at start-up: the shared records and
// the configuration assets. A field of this type fits every injected object.
class Injectable {
public:
    virtual ~Injectable() = default;
};

}  // namespace Zolvan
