#pragma once
// The preference store: int, float and string values under string keys, kept in SQLite at
// <data dir>/prefs.sqlite. The file is opened once, on first use; every write is one transaction
// (WAL journal, synchronous=FULL), so a write that returned is on disk and survives a power cut,
// and a crash or a kill never leaves a half-written value. Keys and values reach SQL only as bound
// parameters.
//
// A read of a missing key, or of a key holding another kind of value, gives the default.
// Opening checks the file (quick_check and the table's shape). A damaged one — not a database,
// a broken page, another schema — is moved aside whole with its -wal and -shm (prefs.sqlite.corrupt,
// then .corrupt.2, ...) and a fresh store is started, with one error line. A store that can be read
// but not written is opened read-only: values load, writes are dropped, one warning says progress
// will not be kept. One process at a time holds a data dir (a lock file beside the store); a second
// one gets no store and IsLocked() tells it why.
#include "engine/storage/wal_checkpointer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
    // Every key of the application, in one transaction.
    void DeleteAll();

    // Setters return false when the value was not stored (read-only, locked or failing store).
    bool SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0);
    bool SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0);
    bool SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Copies the value under `from` to `to` as it is stored, whatever its kind, byte for byte.
    bool CopyValue(std::string_view from, std::string_view to);

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be opened; writes are then dropped.
    bool IsOpen();
    // Open for reading only: the directory or the file cannot be written.
    bool IsReadOnly();
    // Another process holds this data dir; nothing was opened.
    bool IsLocked();
    // Checkpoints the worker has finished (for tests).
    int checkpoints() const { return checkpointer_ ? checkpointer_->done() : 0; }

    enum class Opened { Ok, Damaged, Failed };

private:
    enum class Kind { Int, Float, Text };
    bool Open();
    Opened CheckFile(std::string& damage);
    Opened OpenFile(bool writable, std::string& damage);
    bool MoveAside(const std::string& damage);
    bool TakeLock();
    void Close();
    bool Write(std::string_view key, Kind kind, const void* value);
    bool Step(sqlite3_stmt* s, std::string_view key, const char* what);
    // Steps the lookup of `key`; true with the row ready when the key holds a value of `kind`.
    bool Lookup(std::string_view key, int columnType);
    void Report(const char* what);

    std::filesystem::path dir_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* copy_ = nullptr;
    int lockFd_ = -1;
    bool tried_ = false;
    bool readOnly_ = false;
    bool locked_ = false;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

// $XDG_DATA_HOME/soulgate, or ~/.local/share/soulgate.
std::filesystem::path DefaultDataDir();

// The preference store of the current engine.
Preferences& Prefs();

}  // namespace engine
