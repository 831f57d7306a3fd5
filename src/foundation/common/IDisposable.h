#pragma once

namespace Dravik {

/// Something that can be closed ahead of its destructor.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Dravik
