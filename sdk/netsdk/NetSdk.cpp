// The network SDK functions over the emulated devices. Each call checks its
// handle, applies a planned fault, validates its arguments, lets the device
// answer, records itself in the call log and leaves its error code for
// ZQNet_GetLastError of the calling thread.
#include "zqnetsdk.h"

#include "CallLog.h"
#include "DeviceRegistry.h"
#include "EmulatedTime.h"
#include "FaultPlan.h"
#include "StreamThread.h"

#include <algorithm>
#include <cstring>

namespace {

// Each thread has its own value, so calls running in parallel do not overwrite each other's error.
// Call::Finish sets it on success as well as on failure.
thread_local int t_lastError = ZQNET_NOERROR;

// Upper limit in bytes for the copy of an input record in one log entry; the rest of a longer
// record is left out.
constexpr size_t kMaxLoggedRecord = 4096;

// Reads the leading four bytes by memcpy, so the record needs no particular alignment. Null gives
// 0, which equals no record size, so the exact size checks below turn null away too.
uint32_t SizeField(const void* record)
{
    uint32_t size = 0;
    if (record)
        std::memcpy(&size, record, sizeof(size));
    return size;
}

// One SDK call in progress: its log entry, the planned fault and its result.
class Call
{
public:
    Call(ZQEmuFunction function, long long login, int channel, const char* name, int waitTime)
    {
        m_entry.function = function;
        m_entry.login = login;
        m_entry.channel = channel;
        // A null name leaves the entry's name empty. Such a call then matches only faults that
        // name nothing.
        if (name)
            m_entry.name = name;
        m_entry.waitTime = waitTime;
        m_entry.thread = std::this_thread::get_id();
    }

    // Changes made through this reference count only before Finish, which moves the entry into the
    // log. Name, login and wait time must be set even earlier, before Fault, which reads them.
    ZQEmuCall& Entry() { return m_entry; }

    void LogRecord(const void* record, size_t size)
    {
        if (record && size > 0) {
            const auto* bytes = static_cast<const unsigned char*>(record);
            // The record must be readable for the given size or the limit, whichever is smaller: a
            // size of 5000 copies 4096 bytes, a size of 40 copies 40.
            m_entry.input.assign(bytes, bytes + std::min(size, kMaxLoggedRecord));
        }
    }
    // Input records that begin with their own size field.
    void LogSizedRecord(const void* record)
    {
        const uint32_t size = SizeField(record);
        // A size below 4 would not even cover the size field itself, so nothing is logged.
        if (size >= 4)
            LogRecord(record, size);
    }

    // Takes the planned fault of this call, if any, and applies the waiting and
    // failing kinds. True: the call fails now with Error(). Text faults
    // (malformed, oversized, storage) are left in Pending() for the call.
    bool Fault()
    {
        // Taking a fault uses up one of its hits, so this runs at most once per call. The login
        // compared is the one in the entry; for find and play functions that is their own handle,
        // not the session's.
        std::optional<ZQEmuFault> fault =
            FaultPlan::Instance().Take(m_entry.function, m_entry.name, m_entry.login);
        if (!fault)
            return false;
        switch (fault->kind) {
        case ZQEmuFaultKind::NoAnswer:
            // Functions without a wait time pass 0 and therefore fail here without sleeping.
            EmulatedTime::Wait(m_entry.waitTime);
            m_error = ZQNET_ERROR_TIMEOUT;
            return true;
        case ZQEmuFaultKind::Refuse:
            m_error = ZQNET_ERROR_REFUSED;
            return true;
        case ZQEmuFaultKind::ErrorCode:
            // A planned code equal to "no error" becomes a refusal, so that a failing call never
            // carries the success code.
            m_error = fault->value != ZQNET_NOERROR ? fault->value : ZQNET_ERROR_REFUSED;
            return true;
        // With a wait time of 3000, a delay of 5000 sleeps 3000 and fails, while one of 2000
        // sleeps 2000 and goes on; a delay equal to the wait time still goes on. Where the wait
        // time is 0, any positive delay is an immediate time-out.
        case ZQEmuFaultKind::Delay:
            // A device slower than the caller's wait: the caller gives up
            // after its wait, as with a real device's time-out.
            if (fault->value > m_entry.waitTime) {
                EmulatedTime::Wait(m_entry.waitTime);
                m_error = ZQNET_ERROR_TIMEOUT;
                return true;
            }
            EmulatedTime::Wait(fault->value);
            return false;
        default:
            // Four kinds arrive here: malformed, oversized, inner zero and storage failure. False
            // lets the call continue, so the caller has to look at the pending kind itself or the
            // fault has no effect.
            m_pending = fault->kind;
            m_hasPending = true;
            return false;
        }
    }

    // A text fault on a call that serves no text fails the call with its code.
    bool UntextedFault()
    {
        // Depends on Fault having run first; the callers write Fault() || UntextedFault() in that
        // order, and FailFault then reports the code of whichever returned true.
        if (!m_hasPending)
            return false;
        switch (m_pending) {
        case ZQEmuFaultKind::MalformedText:
        case ZQEmuFaultKind::InnerZero: m_error = ZQNET_ERROR_BAD_TEXT; break;
        case ZQEmuFaultKind::OversizedText: m_error = ZQNET_ERROR_BUFFER_TOO_SMALL; break;
        // Fault leaves just one other kind pending, the storage failure.
        default: m_error = ZQNET_ERROR_STORAGE; break;
        }
        return true;
    }

    // The flag is tested along with the kind because m_pending holds an ordinary enumerator,
    // Refuse, even when nothing is pending.
    bool Pending(ZQEmuFaultKind kind) const { return m_hasPending && m_pending == kind; }
    int Error() const { return m_error; }

    bool Finish(bool ok, int error, int* errorCode = nullptr)
    {
        // Keeps result and code consistent: success forces the "no error" code, and a failure that
        // arrives without a code becomes a refusal. Callers can therefore pass the device's code
        // along without checking it.
        if (ok)
            error = ZQNET_NOERROR;
        else if (error == ZQNET_NOERROR)
            error = ZQNET_ERROR_REFUSED;
        t_lastError = error;
        if (errorCode)
            *errorCode = error;
        m_entry.result = ok;
        m_entry.error = error;
        // The entry is moved away here, so Finish must run exactly once and last on each path. A
        // path that returned without it would leave no log entry and a stale last error.
        CallLog::Instance().Append(std::move(m_entry));
        return ok;
    }
    bool Fail(int error, int* errorCode = nullptr) { return Finish(false, error, errorCode); }
    bool FailFault(int* errorCode = nullptr) { return Finish(false, m_error, errorCode); }

private:
    ZQEmuCall m_entry;
    int m_error = ZQNET_NOERROR;
    ZQEmuFaultKind m_pending = ZQEmuFaultKind::Refuse;
    bool m_hasPending = false;
};

std::shared_ptr<EmulatedDevice> DeviceOf(ZQHandle login)
{
    return DeviceRegistry::Instance().Device(login);
}

// Caps and configuration reads share everything but the text kind.
bool ServeText(ZQEmuFunction function, ZQEmuText kind, ZQHandle login, const char* name,
               int channel, char* buffer, int bufferSize, int* errorCode, int waitTime)
{
    // Created before the checks so that rejected calls are logged as well.
    Call call(function, login, channel, name, waitTime);
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE, errorCode);
    if (!name || !buffer || bufferSize <= 0)
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT, errorCode);
    // Faults are taken only after handle and arguments have passed, so a call rejected for those
    // reasons leaves the planned fault for a later one.
    if (call.Fault())
        return call.FailFault(errorCode);
    std::string text;
    // The device is asked even when a text fault is pending. An unknown name thus reports the
    // device's error, although the fault has already been used up.
    const int error = device->Text(kind, name, channel, &text);
    if (error != ZQNET_NOERROR)
        return call.Fail(error, errorCode);
    if (call.Pending(ZQEmuFaultKind::MalformedText)) {
        // A cut answer: an opening that never closes.
        text = "{\"answer\":" + text.substr(0, text.size() / 2);
        // The cut text is shortened to fit, so the caller receives a broken answer instead of a
        // buffer error: with a 16 byte buffer, 15 characters and the closing zero remain.
        if (text.size() + 1 > size_t(bufferSize))
            text.resize(size_t(bufferSize) - 1);
    } else if (call.Pending(ZQEmuFaultKind::OversizedText)) {
        // Any length above the buffer would do; the size check below then fails the call, and
        // nothing is copied to the caller.
        text.assign(size_t(bufferSize) + 64, ' ');
    } else if (call.Pending(ZQEmuFaultKind::InnerZero)) {
        // The string keeps its full length across the inner zero: a 7 character text becomes 15
        // characters, and 16 bytes are needed with the closing zero.
        text = text + '\0' + text;
    } else if (call.Pending(ZQEmuFaultKind::StorageFailure)) {
        return call.Fail(ZQNET_ERROR_STORAGE, errorCode);
    }
    // The closing zero counts: a text of 100 characters needs a buffer of 101 bytes.
    if (text.size() + 1 > size_t(bufferSize))
        return call.Fail(ZQNET_ERROR_BUFFER_TOO_SMALL, errorCode);
    // Copies by length, not up to the first zero byte, because the inner-zero answer must arrive
    // whole.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return call.Finish(true, ZQNET_NOERROR, errorCode);
}

// Common path of the analyse and tracker methods, which differ only in the role used for fault
// matching and logging.
bool MethodCall(ZQEmuFunction function, ZQHandle login, int channel, const char* method,
                void* input, void* output, int waitTime)
{
    Call call(function, login, channel, method, waitTime);
    // Logged ahead of the checks, so the log shows the input of a rejected call too.
    call.LogSizedRecord(input);
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    // The device takes the method name as a std::string, which must not be built from a null
    // pointer.
    if (!method)
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    // Input and output go to the device as untyped pointers; only the method name tells it which
    // records they are.
    const int error = device->CallMethod(method, channel, input, output);
    return call.Finish(error == ZQNET_NOERROR, error);
}

}  // namespace

// --- session ------------------------------------------------------------------

ZQHandle ZQNet_Login(const char* address, int port, const char* user, const char* password,
                     int* error)
{
    // No handle exists yet, so the entry starts with login 0 and a fault tied to a particular
    // login cannot match. The address serves as the entry's name, which lets a fault pick out one
    // address.
    Call call(ZQEmuFunction::Login, 0, -1, address, 0);
    call.Entry().command = port;
    int reason = ZQNET_NOERROR;
    if (call.Fault() || call.UntextedFault()) {
        call.FailFault(error);
        return 0;
    }
    const ZQHandle handle = DeviceRegistry::Instance().Login(address, user, password, &reason);
    // Replaces the 0 before the entry is logged, so the log ties the login to its handle. After a
    // failed login it stays 0.
    call.Entry().login = handle;
    call.Finish(handle != 0, reason, error);
    return handle;
}

bool ZQNet_Logout(ZQHandle login)
{
    // Takes no planned fault, as with the other closing calls below, so a fault meant for any
    // function stays in the plan for a later call.
    Call call(ZQEmuFunction::Logout, login, -1, nullptr, 0);
    if (!DeviceRegistry::Instance().Logout(login))
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    return call.Finish(true, ZQNET_NOERROR);
}

int ZQNet_GetLastError()
{
    return t_lastError;
}

// --- capabilities and configuration ---------------------------------------------

bool ZQNet_QueryCaps(ZQHandle login, const char* name, int channel, char* buffer, int bufferSize,
                     int* errorCode, int waitTime)
{
    return ServeText(ZQEmuFunction::QueryCaps, ZQEmuText::Caps, login, name, channel, buffer,
                     bufferSize, errorCode, waitTime);
}

bool ZQNet_GetConfig(ZQHandle login, const char* name, int channel, char* buffer, int bufferSize,
                     int* errorCode, int waitTime)
{
    return ServeText(ZQEmuFunction::GetConfig, ZQEmuText::Config, login, name, channel, buffer,
                     bufferSize, errorCode, waitTime);
}

bool ZQNet_SetConfig(ZQHandle login, const char* name, int channel, const char* text,
                     int bufferSize, int* errorCode, int* restart, int waitTime)
{
    Call call(ZQEmuFunction::SetConfig, login, channel, name, waitTime);
    // Cleared before the first check, so the caller reads 0 after a failed call as well.
    if (restart)
        *restart = 0;
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE, errorCode);
    if (!name || !text || bufferSize <= 0)
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT, errorCode);
    // The text must end within the caller's buffer.
    const void* end = std::memchr(text, '\0', size_t(bufferSize));
    // With a buffer size of 10, the zero byte must be among the first 10 bytes, which allows a
    // text of 9 characters at most.
    if (!end)
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT, errorCode);
    if (call.Fault())
        return call.FailFault(errorCode);
    // Here the text comes from the caller, so there is no answer to distort; the text faults
    // become the matching error codes and nothing is stored.
    if (call.Pending(ZQEmuFaultKind::MalformedText) || call.Pending(ZQEmuFaultKind::InnerZero))
        return call.Fail(ZQNET_ERROR_BAD_TEXT, errorCode);
    if (call.Pending(ZQEmuFaultKind::OversizedText))
        return call.Fail(ZQNET_ERROR_BUFFER_TOO_SMALL, errorCode);
    const std::string value(text, static_cast<const char*>(end));
    // A storage failure is not answered here but passed down, so that the device's own write path
    // deals with it.
    const int error = device->SetConfig(name, channel, value,
                                        call.Pending(ZQEmuFaultKind::StorageFailure));
    return call.Finish(error == ZQNET_NOERROR, error, errorCode);
}

// --- records and methods ------------------------------------------------------------

bool ZQNet_QueryIntelliCaps(ZQHandle login, int channel, void* record, int waitTime)
{
    Call call(ZQEmuFunction::QueryIntelliCaps, login, channel, nullptr, waitTime);
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    // The caller must fill in the size field beforehand, and it has to match exactly; a smaller or
    // larger record is refused.
    if (!record || SizeField(record) != sizeof(ZQNetIntelliCaps))
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    // The device fills a local record that is copied out only on success, so a failed call leaves
    // the caller's record unchanged.
    ZQNetIntelliCaps caps;
    const int error = device->IntelliCaps(channel, &caps);
    if (error == ZQNET_NOERROR)
        std::memcpy(record, &caps, sizeof(caps));
    return call.Finish(error == ZQNET_NOERROR, error);
}

bool ZQNet_CallAnalyseMethod(ZQHandle login, int channel, const char* method, void* input,
                             void* output, int waitTime)
{
    return MethodCall(ZQEmuFunction::AnalyseMethod, login, channel, method, input, output, waitTime);
}

bool ZQNet_CallTrackerMethod(ZQHandle login, int channel, const char* method, void* input,
                             void* output, int waitTime)
{
    return MethodCall(ZQEmuFunction::TrackerMethod, login, channel, method, input, output, waitTime);
}

bool ZQNet_ControlDevice(ZQHandle login, int command, void* param, int waitTime)
{
    Call call(ZQEmuFunction::ControlDevice, login, -1, nullptr, waitTime);
    call.Entry().command = command;
    // The parameter has no length of its own, so it is copied only for the command whose record
    // type is known here. The caller's memory must hold that whole record; null is skipped.
    if (command == ZQNET_CTRL_RESTORE_DEFAULT)
        call.LogRecord(param, sizeof(ZQNetRestoreParam));
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    const int error = device->Control(command, param);
    return call.Finish(error == ZQNET_NOERROR, error);
}

bool ZQNet_QueryDevState(ZQHandle login, int type, char* buffer, int length, int* returnedLength,
                         int waitTime)
{
    Call call(ZQEmuFunction::QueryDevState, login, -1, nullptr, waitTime);
    call.Entry().command = type;
    call.Entry().param[0] = length;
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    // Buffer and length are not checked at this level; they reach the device as given, along with
    // the pointer for the returned length.
    const int error = device->DevState(type, buffer, length, returnedLength);
    return call.Finish(error == ZQNET_NOERROR, error);
}

// --- files ------------------------------------------------------------------------

ZQHandle ZQNet_FindFileStart(ZQHandle login, int findType, void* query, void* reserved,
                             int waitTime)
{
    (void)reserved;
    Call call(ZQEmuFunction::FindFileStart, login, -1, nullptr, waitTime);
    call.Entry().command = findType;
    auto device = DeviceOf(login);
    if (!device) {
        call.Fail(ZQNET_ERROR_INVALID_HANDLE);
        return 0;
    }
    // Tested before the query is read, because the query's layout depends on the find type.
    if (findType != ZQNET_FIND_MEDIA_FILES) {
        call.Fail(ZQNET_ERROR_UNSUPPORTED);
        return 0;
    }
    if (!query || SizeField(query) != sizeof(ZQNetMediaQuery)) {
        call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
        return 0;
    }
    ZQNetMediaQuery q;
    std::memcpy(&q, query, sizeof(q));
    // A null filter is treated as an empty one; a std::string must not be built from null.
    const std::string filter = q.filter ? std::string(q.filter) : std::string();
    // Set before Fault runs, so a planned fault can name a filter and hit only searches that use
    // it.
    call.Entry().name = filter;
    call.Entry().param[0] = q.fileKind;
    if (call.Fault() || call.UntextedFault()) {
        call.FailFault();
        return 0;
    }
    // The search happens once, here; its result list is handed over with the login, and the later
    // find calls need only the returned handle.
    const ZQHandle find = DeviceRegistry::Instance().StartFind(login, device->FindMedia(filter, q.fileKind));
    call.Finish(find != 0, ZQNET_ERROR_INVALID_HANDLE);
    return find;
}

bool ZQNet_FindFileCount(ZQHandle find, int* count, void* reserved, int waitTime)
{
    (void)reserved;
    // The find handle takes the place of the login in the entry. A fault restricted to a login
    // must therefore carry the find handle to match this call.
    Call call(ZQEmuFunction::FindFileCount, find, -1, nullptr, waitTime);
    if (!count)
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    int n = 0;
    // The count goes into a local first, so the caller's variable is written only after the fault
    // check has passed.
    int error = DeviceRegistry::Instance().FindCount(find, &n);
    if (error != ZQNET_NOERROR)
        return call.Fail(error);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    *count = n;
    call.Entry().param[0] = n;
    return call.Finish(true, ZQNET_NOERROR);
}

int ZQNet_FindFileFetch(ZQHandle find, int wanted, void* records, int arraySize, void* reserved,
                        int waitTime)
{
    (void)reserved;
    Call call(ZQEmuFunction::FindFileFetch, find, -1, nullptr, waitTime);
    call.Entry().param[0] = wanted;
    call.Entry().param[1] = arraySize;
    int count = 0;
    // Serves as the handle check alone; the count is not used. It comes before Fault so that a bad
    // handle does not use up a planned fault.
    if (DeviceRegistry::Instance().FindCount(find, &count) != ZQNET_NOERROR) {
        call.Fail(ZQNET_ERROR_INVALID_HANDLE);
        return -1;
    }
    if (call.Fault() || call.UntextedFault()) {
        call.FailFault();
        return -1;
    }
    int fetched = 0;
    const int error = DeviceRegistry::Instance().FindFetch(find, wanted, records, arraySize, &fetched);
    call.Entry().param[2] = fetched;
    call.Finish(error == ZQNET_NOERROR, error);
    // Failure is -1 because 0 is a valid answer: the call succeeded and fetched no records.
    return error == ZQNET_NOERROR ? fetched : -1;
}

bool ZQNet_FindFileClose(ZQHandle find)
{
    Call call(ZQEmuFunction::FindFileClose, find, -1, nullptr, 0);
    if (!DeviceRegistry::Instance().CloseFind(find))
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    return call.Finish(true, ZQNET_NOERROR);
}

bool ZQNet_QueryFileList(ZQHandle login, void* input, void* output, int waitTime)
{
    Call call(ZQEmuFunction::QueryFileList, login, -1, nullptr, waitTime);
    call.LogSizedRecord(input);
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    // Both records must state their exact size, the output one too, so the caller has to set its
    // size field before the call.
    if (!input || !output || SizeField(input) != sizeof(ZQNetFileListInput)
        || SizeField(output) != sizeof(ZQNetFileListOutput))
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    ZQNetFileListInput in;
    std::memcpy(&in, input, sizeof(in));
    call.Entry().command = in.kind;
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    // Unlike the input, which is copied, the output is filled in place and so must be suitably
    // aligned for its type.
    auto* out = static_cast<ZQNetFileListOutput*>(output);
    const int error = device->AudioFiles(in, out);
    return call.Finish(error == ZQNET_NOERROR, error);
}

// --- PTZ -----------------------------------------------------------------------------

bool ZQNet_PtzControl(ZQHandle login, int channel, int command, int param1, int param2, int param3,
                      bool stop, void* extra)
{
    // These functions have no wait time and use 0, so an unanswered call fails at once and a
    // planned delay above 0 ends as a time-out.
    Call call(ZQEmuFunction::PtzControl, login, channel, nullptr, 0);
    ZQEmuCall& e = call.Entry();
    e.command = command;
    e.param[0] = param1;
    e.param[1] = param2;
    e.param[2] = param3;
    e.stop = stop;
    // The extra pointer is read as this record only for the absolute move; for other commands it
    // is passed to the device without being logged.
    if (command == ZQNET_PTZ_MOVE_ABSOLUTE)
        call.LogRecord(extra, sizeof(ZQNetPtzAbsoluteMove));
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    const int error = device->Ptz(channel, command, param1, param2, param3, stop, extra);
    return call.Finish(error == ZQNET_NOERROR, error);
}

bool ZQNet_PtzControlEx(ZQHandle login, int channel, int command, int param1, int param2,
                        int param3, bool stop)
{
    // Same sequence as the basic PTZ call, but under its own role, so faults and log entries can
    // tell the two apart. There is no extra record here.
    Call call(ZQEmuFunction::PtzControlEx, login, channel, nullptr, 0);
    ZQEmuCall& e = call.Entry();
    e.command = command;
    e.param[0] = param1;
    e.param[1] = param2;
    e.param[2] = param3;
    e.stop = stop;
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    const int error = device->PtzEx(channel, command, param1, param2, param3, stop);
    return call.Finish(error == ZQNET_NOERROR, error);
}

bool ZQNet_PresetRequest(ZQHandle login, void* request, void* response)
{
    Call call(ZQEmuFunction::PresetRequest, login, -1, nullptr, 0);
    call.LogSizedRecord(request);
    auto device = DeviceOf(login);
    if (!device)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    if (!request || !response || SizeField(request) != sizeof(ZQNetPresetRequest)
        || SizeField(response) != sizeof(ZQNetPresetResponse))
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    ZQNetPresetRequest req;
    std::memcpy(&req, request, sizeof(req));
    // The value is a second record behind a pointer, so it gets the same checks: not null, and
    // both the request's statement of its size and its own size field must be exact. The null test
    // has to come first.
    if (!req.value || req.valueSize != sizeof(ZQNetPresetValue)
        || SizeField(req.value) != sizeof(ZQNetPresetValue))
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    ZQNetPresetValue value;
    std::memcpy(&value, req.value, sizeof(value));
    ZQEmuCall& e = call.Entry();
    // The channel and wait time arrive inside the request, so they could not be given to the
    // constructor. They are filled in before Fault because the waiting faults use the entry's wait
    // time: with 3000 in the request, an unanswered call lasts 3000 ms times the scale.
    e.channel = req.channel;
    e.command = req.operation;
    e.param[0] = value.preset;
    e.waitTime = req.waitTime;
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    const int error = device->PresetRequest(req.channel, req.operation, value.preset);
    return call.Finish(error == ZQNET_NOERROR, error);
}

// --- live video ----------------------------------------------------------------------

ZQHandle ZQNet_RealPlayStart(ZQHandle login, int channel, long long window, int type)
{
    (void)window;
    Call call(ZQEmuFunction::RealPlayStart, login, channel, nullptr, 0);
    call.Entry().command = type;
    // Only the existence of the login matters here; StartPlay receives the handle, not the device.
    if (!DeviceOf(login)) {
        call.Fail(ZQNET_ERROR_INVALID_HANDLE);
        return 0;
    }
    // Stream types 0 and 1 are accepted; others are refused before a fault is taken.
    if (type != 0 && type != 1) {
        call.Fail(ZQNET_ERROR_UNSUPPORTED);
        return 0;
    }
    if (call.Fault() || call.UntextedFault()) {
        call.FailFault();
        return 0;
    }
    int error = ZQNET_NOERROR;
    const ZQHandle play = DeviceRegistry::Instance().StartPlay(login, channel, &error);
    // The entry's login stays the session's handle, so the new play handle is logged as a
    // parameter, narrowed to int. It is 0 when the start failed.
    call.Entry().param[0] = int(play);
    call.Finish(play != 0, error);
    return play;
}

bool ZQNet_SetRealDataCallback(ZQHandle realHandle, ZQRealDataCallback callback, long long user)
{
    Call call(ZQEmuFunction::SetRealDataCallback, realHandle, -1, nullptr, 0);
    auto stream = DeviceRegistry::Instance().Play(realHandle);
    if (!stream)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    // The caller passes no channel, so the log entry gets it from the stream, before the fault
    // check, so failed calls show it as well.
    call.Entry().channel = stream->Channel();
    if (call.Fault() || call.UntextedFault())
        return call.FailFault();
    stream->SetCallback(callback, user);
    return call.Finish(true, ZQNET_NOERROR);
}

bool ZQNet_RealPlayStop(ZQHandle realHandle)
{
    Call call(ZQEmuFunction::RealPlayStop, realHandle, -1, nullptr, 0);
    auto stream = DeviceRegistry::Instance().Play(realHandle);
    if (!stream)
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    // Read while the stream is still held, since the pointer is given up below.
    call.Entry().channel = stream->Channel();
    // Stopping from inside the callback would join the thread from itself.
    if (stream->IsStreamThread())
        return call.Fail(ZQNET_ERROR_BAD_ARGUMENT);
    // Gives up this function's own hold before the registry stops the play; otherwise the local
    // pointer could keep the stream object alive beyond StopPlay.
    stream.reset();
    // The handle is looked up a second time here, so the call can still fail, for instance when
    // another thread has stopped the same play since the first lookup.
    if (!DeviceRegistry::Instance().StopPlay(realHandle))
        return call.Fail(ZQNET_ERROR_INVALID_HANDLE);
    return call.Finish(true, ZQNET_NOERROR);
}
