#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/AsyncOperation.h"

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ {

/// The caller's own values, handed back to its finish callback unchanged.
using ParamArray = std::vector<std::any>;

/// What every asynchronous asset operation hands back: a routine waits for one by yielding it, others poll it or give
/// it a finish callback. `Succeess` is spelled so on purpose; it is the name the callers use.
class IAsyncRequestBase : public AsyncOperation {
public:
    bool Succeess() const { return Succeeded(); }
    const std::string& ErrorMsg() const { return ErrorText(); }
};

/// A request with a result, which is the type's empty value until the request has succeeded.
template <typename T>
class IAsyncRequest : public IAsyncRequestBase {
public:
    virtual const T& Result() const = 0;
};

/// A request that its operation finishes. The finish callback runs once, on success or failure, with the result (the
/// empty value after a failure) and the caller's values, which are then forgotten.
template <typename T>
class AsyncRequest final : public IAsyncRequest<T> {
public:
    using FinishDelegate = std::function<void(T result, const ParamArray& parameters)>;

    AsyncRequest() = default;
    AsyncRequest(FinishDelegate finish, ParamArray parameters) {
        if (finish)
            this->WhenDone([this, finish = std::move(finish), parameters = std::move(parameters)] {
                finish(_result, parameters);
            });
    }

    const T& Result() const override { return _result; }

    void Finish(T result) {
        _result = std::move(result);
        this->Complete();
    }

private:
    T _result{};
};

/// A request that was answered at once, such as a hit in an asset cache.
template <typename T>
class AssetRequest final : public IAsyncRequest<T> {
public:
    AssetRequest(T result, bool isDone, float progress, bool succeess, std::string errorMsg)
        : _result(std::move(result)) {
        this->SetProgress(progress);
        if (!isDone)
            return;
        if (succeess)
            this->Complete();
        else
            this->Fail(std::move(errorMsg));
        this->SetProgress(progress);
    }

    const T& Result() const override { return _result; }

private:
    T _result;
};

} // namespace Dravik::ZQ
