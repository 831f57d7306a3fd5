#pragma once

#include <memory>

namespace Dravik::ZQ::GameCore {

/// A state's own copy of a design record, held out of line so that a header holding one needs only the record's
/// declaration: the file that reads a field includes the record's header, and a change to the record rebuilds that
/// file alone. The copy is made with its owner and zero-initialised; assigning to it overwrites it in place, so a
/// steady frame allocates nothing. Construct, assign and destroy it where the record is complete.
template <typename Record>
class RecordCopy {
public:
    RecordCopy() : _record(std::make_unique<Record>()) {}
    RecordCopy(const RecordCopy&) = delete;
    RecordCopy& operator=(const RecordCopy& other) {
        *_record = *other._record;
        return *this;
    }
    RecordCopy& operator=(const Record& record) {
        *_record = record;
        return *this;
    }
    ~RecordCopy() = default;

    Record& operator*() { return *_record; }
    const Record& operator*() const { return *_record; }
    Record* operator->() { return _record.get(); }
    const Record* operator->() const { return _record.get(); }
    operator const Record&() const { return *_record; }

private:
    std::unique_ptr<Record> _record;
};

} // namespace Dravik::ZQ::GameCore
