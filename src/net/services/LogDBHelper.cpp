/*
 * Sends exceptions and log entries to the server over the service that was set last. A single
 * Reporter listens to that service: its connect event subscribes the reporter to the logger's and
 * the engine's exceptions, its disconnect event unsubscribes it. Both kinds of exception end in
 * Report, which filters out repeats and sends five strings. SendLog skips all of this and passes
 * its entry straight to a peer.
 */
#include "net/services/LogDBHelper.h"

#include "foundation/common/TypeName.h"
#include "foundation/logging/ExceptionReport.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogObject.h"
#include "net/services/BaseService.h"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <unordered_set>

namespace Dravik::Net::LogDBHelper {
namespace {

/// Exceptions carry no trace of their own, so the stack of the call that logs one stands for it.
std::string CurrentStackTrace() {
    // Keeps at most the 32 innermost frames; deeper callers are cut off.
    std::array<void*, 32> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // backtrace_symbols returns one allocated block that holds the array and its strings, so a
    // single free releases it all. If it returns null, the trace is empty.
    const std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(frames.data(), count), &std::free);
    return lines ? fmt::format("{}", fmt::join(lines.get(), lines.get() + count, "\n")) : std::string();
}

// For an engine exception, Type holds the condition and Message stays empty.
struct Cause {
    std::string Type;
    std::string Message;
};

// Unwraps one level only: if A nests B and B nests C, the result describes B. Rethrowing is the
// way to reach the nested object's type and message.
Cause InnerOrSelf(const std::exception& exception) {
    try {
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&exception); nested && nested->nested_ptr())
            nested->rethrow_nested();
    } catch (const std::exception& inner) {
        return {TypeName(typeid(inner)), inner.what()};
    }
    return {TypeName(typeid(exception)), exception.what()};
}

class Reporter {
public:
    static Reporter& Instance() {
        // Never destroyed, so the events that hold its address can still call it while the program
        // shuts down.
        static auto& reporter = *new Reporter;
        return reporter;
    }

    void Initialize(const DeviceDescription& device, EngineExceptionEvent* engineExceptions) {
        const std::lock_guard lock(_mutex);
        _device = device;
        // Only the pointer is kept. StopLogException unsubscribes from whatever event is stored by
        // then, so it has to be the one that StartLogException used.
        _engineExceptions = engineExceptions;
    }

    std::string SystemInformation() const {
        const std::lock_guard lock(_mutex);
        return fmt::format(R"({{ "OS" : "{}", "Device" : "{}", "Memory" : {}, "Graphic Device" : "{}", )"
                           R"("Graphic Memory" : {}, "Battery" : {} }})",
                           _device.OperatingSystem, _device.Model, _device.Memory, _device.GraphicsDevice,
                           _device.GraphicsMemory, _device.BatteryLevel);
    }

    void SetService(BaseService* service) {
        const std::lock_guard lock(_mutex);
        // The raw pointer may be followed only while the service's lifetime token exists. If the
        // token has expired, the service is gone, and its events with it.
        if (!_serviceLifetime.expired()) {
            _baseService->OnConnected.Remove(this, &Reporter::StartLogException);
            _baseService->OnDisconnected.Remove(this, &Reporter::StopLogException);
        }
        _baseService = service;
        _serviceLifetime.reset();
        _peer.reset();
        if (!service)
            return;
        _serviceLifetime = service->Lifetime();
        _peer = service->ServicePeer();
        service->OnConnected.Add(this, &Reporter::StartLogException);
        service->OnDisconnected.Add(this, &Reporter::StopLogException);
    }

    // Returns an owning pointer, so the peer outlives the caller's use of it even if its service
    // goes away meanwhile.
    std::shared_ptr<ServicePeer> Peer() const {
        const std::lock_guard lock(_mutex);
        return _peer.lock();
    }

private:
    void StartLogException(BaseService&, AuthResult, int64_t, const WireString&) {
        const std::lock_guard lock(_mutex);
        // Replacing a connected service leaves the flag set, as its disconnect is no longer heard.
        // The next service's connect then finds it set and does not subscribe a second time.
        if (std::exchange(_isLoggingException, true))
            return;
        LoggerExtension::OnException().Add(this, &Reporter::OnException);
        if (_engineExceptions)
            _engineExceptions->Add(this, &Reporter::OnEngineException);
    }

    void StopLogException(BaseService&, StopReason) {
        const std::lock_guard lock(_mutex);
        if (!std::exchange(_isLoggingException, false))
            return;
        LoggerExtension::OnException().Remove(this, &Reporter::OnException);
        if (_engineExceptions)
            _engineExceptions->Remove(this, &Reporter::OnEngineException);
    }

    // The cause names the nested exception, if there is one, while the trace begins with the type
    // of the outer one.
    void OnException(const std::string& message, const std::exception& exception) {
        // One place may log for many throwers; the type tells at least some of them apart.
        Report(message, InnerOrSelf(exception), TypeName(typeid(exception)) + "\n" + CurrentStackTrace());
    }

    void OnEngineException(const std::string& condition, const std::string& stackTrace) {
        Report("EngineException", {condition, ""}, stackTrace.empty() ? CurrentStackTrace() : stackTrace);
    }

    void Report(const std::string& message, const Cause& cause, const std::string& trace) {
        try {
            // Remember comes last in the test below because it records the trace. A trace that
            // turns up while the peer is disconnected is therefore not used up and can still be
            // reported later.
            const auto peer = Peer();
            if (!peer || !peer->IsConnected() || trace.empty() || !Remember(trace))
                return;
            // The strings carry no names, so their order is part of the message: system and
            // thread, message, type, cause, trace.
            const std::array<WireString, 5> report{
                fmt::format("{0}, ThreadId :{1}", SystemInformation(), CurrentThreadId()), message, cause.Type,
                cause.Message, trace};
            peer->SendCommand(SubsystemCategory::ServiceSystem, ServiceCommand::ExceptionReport,
                              ByteArrayExtension::GetBytes(report));
        } catch (const std::exception& error) {
            // A plain error, so that a failing report does not cause another.
            FuncError("{}\n{}", error.what(), CurrentStackTrace());
        }
    }

    bool Remember(const std::string& trace) {
        const std::lock_guard lock(_mutex);
        // True for the first insertion of a trace, false for each repeat. Nothing empties the set,
        // so a change of service does not bring a trace back.
        return _exceptions.insert(trace).second;
    }

    // Guards all the fields below. It is not recursive, so Report must not hold it while it calls
    // Peer, SystemInformation or Remember.
    mutable std::mutex _mutex;
    DeviceDescription _device;
    EngineExceptionEvent* _engineExceptions = nullptr;
    BaseService* _baseService = nullptr;
    std::weak_ptr<const void> _serviceLifetime;
    std::weak_ptr<ServicePeer> _peer;
    bool _isLoggingException = false;
    std::unordered_set<std::string> _exceptions;
};

} // namespace

void Initialize(const DeviceDescription& device, EngineExceptionEvent* engineExceptions) {
    Reporter::Instance().Initialize(device, engineExceptions);
}

std::string SystemInformation() {
    return Reporter::Instance().SystemInformation();
}

void SetService(BaseService* service) {
    Reporter::Instance().SetService(service);
}

void SendLog(IServicePeer& peer, const LogDBSystem::LogObject& logObject) {
    peer.SendCommand(SubsystemCategory::ServiceSystem, ServiceCommand::Log,
                     LogDBSystem::LogObjectExtension::GetBytes(logObject));
}

void SendLog(const LogDBSystem::LogObject& logObject) {
    // With no service set, or its peer gone, the entry is dropped. Unlike Report, this does not
    // ask whether the peer is connected.
    if (const auto peer = Reporter::Instance().Peer())
        SendLog(*peer, logObject);
}

} // namespace Dravik::Net::LogDBHelper
