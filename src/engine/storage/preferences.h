#pragma once
// The preference store: int, float and string values under string keys, kept in SQLite at
// <data dir>/prefs.sqlite. The file is opened once, on first use. A write is handed to a worker
// (store_writer.h) and returns at once; the worker commits it (WAL journal, synchronous=FULL), so
// once Flush() has returned it is on disk and survives a power cut, and a crash or a kill never
// leaves a half-written value. Reads see every write at once. The store flushes when it closes and
// the engine flushes it when the app is paused or quits. Keys and values reach SQL only as bound
// parameters.
//
// A read of a missing key, or of a key holding another kind of value, gives the default.
// Opening checks the file (quick_check and the table's shape). A damaged one — not a database,
// a broken page, another schema — is moved aside whole with its -wal and -shm (prefs.sqlite.corrupt,
// then .corrupt.2, ...) and a fresh store is started, with one error line. A store that can be read
// but not written is opened read-only: values load, writes are dropped, one warning says progress
// will not be kept. One process at a time holds a data dir (a lock file beside the store); a second
// one gets no store and IsLocked() tells it why.
#include "engine/storage/store_writer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    explicit Preferences(std::filesystem::path dataDir);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    // Every key of the application, in one transaction; the store then takes no more writes. A
    // wipe ends the game: what its objects save while it quits must not bring the old game back.
    void Wipe();

    // Setters return false when the store cannot take the value (read-only, locked or not open); a
    // commit that fails later on the worker is logged.
    bool SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0);
    bool SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0);
    bool SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // The value under `key` as it is stored, whatever its kind (a blob or a null reads as text);
    // nullopt when absent.
    std::optional<StoredValue> Value(std::string_view key);
    // Copies the value under `from` to `to` as it is stored, whatever its kind, byte for byte.
    bool CopyValue(std::string_view from, std::string_view to);
    // Waits until every write handed over is on disk.
    void Flush();
    // Every value as Value() gives it, by key. A replay carries these so it can start from the store
    // its recording started from.
    std::vector<std::pair<std::string, StoredValue>> Values();
    // Stores a value as Values() gave it.
    bool SetValue(std::string_view key, StoredValue value);

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be opened; writes are then dropped.
    bool IsOpen();
    // Open for reading only: the directory or the file cannot be written.
    bool IsReadOnly();
    // Another process holds this data dir; nothing was opened.
    bool IsLocked();

    enum class Opened { Ok, Damaged, Failed, NeedsRollback };

private:
    bool Open();
    Opened CheckFile(std::string& damage);
    bool RollBack(std::string& why);
    Opened OpenFile(bool writable, std::string& damage);
    bool MoveAside(const std::string& damage);
    bool TakeLock();
    void Close();
    bool Write(std::string_view key, StoredValue value);
    // The value written for `key` and not yet committed, if any.
    std::optional<StoredValue> Unwritten(std::string_view key);
    bool Step(sqlite3_stmt* s, std::string_view key, const char* what);
    // Steps the lookup of `key`; true with the row ready when the key holds a value of `kind`.
    bool Lookup(std::string_view key, int columnType);
    void Report(const char* what);

    std::filesystem::path dir_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* copy_ = nullptr;
    int lockFd_ = -1;
    bool tried_ = false;
    bool readOnly_ = false;
    bool locked_ = false;
    bool wiped_ = false;
    std::unique_ptr<StoreWriter> writer_;
};

// $XDG_DATA_HOME/soulgate, or ~/.local/share/soulgate.
std::filesystem::path DefaultDataDir();

// The preference store of the current engine.
Preferences& Prefs();

}  // namespace engine
