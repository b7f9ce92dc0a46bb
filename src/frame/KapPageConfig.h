// One configuration of a page, declared once: its name, its record (pointer
// and size, or a read of its own such as a rule buffer's with its retry), the
// load step and progress it reports with its read wait, and the save step and
// progress with its write wait. The base page reads the declared
// configurations in their order on the pool (a read fills records only) and
// writes them in their order on the GUI thread, all or nothing
// (QIKapBaseConfigWidget::DeclareConfig, LoadConfigs, SaveConfigs).
#pragma once

#include <QByteArray>
#include <functional>

class DeviceSdkAdapter;

// The usual waits of a page's device calls, in milliseconds: capability
// queries, reads and writes of a configuration.
enum KapPageWait { KapCapsWait = 1000, KapReadWait = 3000, KapWriteWait = 7000 };

struct KapPageConfig {
    // A read of its own: the device adapter's GetDevConfig result (1 read,
    // 0 not answered, -1 refused or not parsed).
    using Read = std::function<int(DeviceSdkAdapter& device, long login, int channel, int* error, int wait)>;

    QByteArray name;
    void* record = nullptr;           // read into and written from, unless read / written say otherwise
    int size = 0;                     // of the record as the codec takes it
    Read read;                        // replaces the read into `record`
    std::function<void*()> written;   // the record written when it is not `record` (asked at save time)
    std::function<void()> reset;      // before each read: the record's defaults
    std::function<bool()> active;     // null: always; false: neither read nor written this time
    std::function<void()> afterRead;  // after a successful read (pool thread: records only)
    std::function<void()> afterSave;  // after the whole save reached the device (GUI thread)
    int loadStep = 0, loadProgress = 0, readWait = KapReadWait;   // Load(): reported before the read, its wait
    int saveStep = 0, saveProgress = 0, writeWait = KapWriteWait;  // Save(): reported before the write, its wait

    // What a read finds in the record: its defaults, or what it held (the
    // codec writes the fields a text describes and leaves the others).
    enum BeforeRead { ClearedFirst, ReadOver };

    // A record of its own type, read and written whole.
    template <class Record>
    static KapPageConfig Of(const char* name, Record* record, BeforeRead before = ClearedFirst)
    {
        KapPageConfig config;
        config.name = name;
        config.record = record;
        config.size = int(sizeof(Record));
        if (before == ClearedFirst)
            config.reset = [record] { *record = Record{}; };
        return config;
    }

    // A load step that reads no configuration (a query, or a choice among
    // what was read): reported as a read is, failing the load when run
    // fails, and never written.
    static KapPageConfig Step(int step, int progress, std::function<bool()> run)
    {
        KapPageConfig config;
        config.loadStep = step;
        config.loadProgress = progress;
        config.read = [run](DeviceSdkAdapter&, long, int, int*, int) { return run() ? 1 : 0; };
        return config;
    }
    bool IsWritten() const { return !name.isEmpty() && (record || written); }

    KapPageConfig& Load(int step, int progress, int wait)
    {
        loadStep = step;
        loadProgress = progress;
        readWait = wait;
        return *this;
    }
    KapPageConfig& Save(int step, int progress, int wait)
    {
        saveStep = step;
        saveProgress = progress;
        writeWait = wait;
        return *this;
    }
    KapPageConfig& When(std::function<bool()> isActive)
    {
        active = std::move(isActive);
        return *this;
    }
    KapPageConfig& AfterRead(std::function<void()> then)
    {
        afterRead = std::move(then);
        return *this;
    }
    KapPageConfig& AfterSave(std::function<void()> then)
    {
        afterSave = std::move(then);
        return *this;
    }
    bool IsActive() const { return !active || active(); }
};
