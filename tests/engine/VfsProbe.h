#pragma once
// A SQLite file system in front of the system's one that counts the store's write boundaries
// (every write and every sync of the store and its log) and can end the process at one of them,
// as a kill would, or fail them from one on, as a full disk would (SQLITE_FULL, errno ENOSPC).
// For the tests that stop the store at every write boundary, and the benchmark that counts syncs.
//
//   VfsProbe::Scope probe;            // opens made from now on go through it
//   probe->exitAt = 12;               // the 12th boundary ends the process with KilledStatus
//   probe->failFrom = 3;              // boundaries from the 3rd on fail (0: none)
//
// Main thread only; one Scope at a time.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

class VfsProbe {
public:
    static constexpr int KilledStatus = 86;

    int64_t writes = 0, syncs = 0;   // boundaries passed so far, by kind
    int64_t exitAt = 0;              // the boundary that ends the process before it happens; 0: none
    int64_t failFrom = 0;            // the first boundary that fails; 0: none
    int64_t failUntil = 0;           // boundaries after this one go through again; 0: never
    int64_t Boundaries() const { return writes + syncs; }

    // Registers the probe as the default file system while it lives; the one before comes back after.
    class Scope {
    public:
        Scope() : probe(Instance()) {
            if (probe.active) throw std::logic_error("one VfsProbe::Scope at a time");
            probe = VfsProbe{};
            probe.real = sqlite3_vfs_find(nullptr);
            probe.vfs = *probe.real;
            probe.vfs.zName = "brumalo-probe";
            probe.vfs.szOsFile = static_cast<int>(sizeof(File)) + probe.real->szOsFile;
            probe.vfs.xOpen = &VfsProbe::Open;
            probe.vfs.xGetLastError = &VfsProbe::LastError;
            probe.vfs.pNext = nullptr;
            probe.active = true;
            sqlite3_vfs_register(&probe.vfs, 1);
        }
        ~Scope() {
            sqlite3_vfs_unregister(&probe.vfs);
            sqlite3_vfs_register(probe.real, 1);
            probe.active = false;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        VfsProbe* operator->() const { return &probe; }

    private:
        VfsProbe& probe;
    };

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    // Connections opened through it may outlive a Scope, so the probe itself lives for the process.
    static VfsProbe& Instance() {
        static VfsProbe probe;
        return probe;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    // Counts one boundary; false when it is to fail.
    bool Pass(int64_t& counter) {
        ++counter;
        const int64_t boundary = Boundaries();
        if (exitAt && boundary == exitAt) _exit(KilledStatus);
        injected = failFrom && boundary >= failFrom && (!failUntil || boundary <= failUntil);
        return !injected;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto& probe = Instance();
        auto* wrapped = reinterpret_cast<File*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        int code = probe.real->xOpen(probe.real, name, wrapped->real, flags, outFlags);
        wrapped->base.pMethods = wrapped->real->pMethods ? &Methods() : nullptr;
        return code;
    }
    static int LastError(sqlite3_vfs*, int size, char* text) {
        auto& probe = Instance();
        if (probe.injected) return ENOSPC;
        return probe.real->xGetLastError(probe.real, size, text);
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) {
                int code = Real(f)->pMethods->xClose(Real(f));
                f->pMethods = nullptr;
                return code;
            },
            [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) { return Real(f)->pMethods->xRead(Real(f), out, amount, offset); },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                if (!Instance().Pass(Instance().writes)) return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) {
                if (!Instance().Pass(Instance().syncs)) return SQLITE_IOERR_FSYNC;
                return Real(f)->pMethods->xSync(Real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
            [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
            },
            [](sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); },
        };
        return methods;
    }

    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    bool active = false;
    bool injected = false;
};
