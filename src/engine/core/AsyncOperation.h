#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// Work that finishes later on the main thread, such as a load or a web request. A routine waits for one by yielding
/// its `shared_ptr`.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _isDone; }
    bool Succeeded() const { return _isDone && _error.empty(); }
    /// Empty unless the operation failed.
    const std::string& ErrorText() const { return _error; }
    /// From 0 to 1.
    float Progress() const { return _progress; }

    /// Runs the callback on success or failure; at once if the operation is already done.
    void WhenDone(std::function<void()> callback);

    void SetProgress(float progress) { _progress = progress; }
    void Complete();
    void Fail(std::string error);

private:
    bool _isDone = false;
    float _progress = 0;
    std::string _error;
    std::vector<std::function<void()>> _callbacks;
};

} // namespace Dravik::Engine
