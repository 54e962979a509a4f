#pragma once
// The preference store: int, float and string values under string keys, kept in SQLite at
// <data dir>/prefs.sqlite. The file is opened once, on first use; every write is one transaction
// (WAL journal), so a crash or a kill never leaves a half-written value. Keys and values reach SQL
// only as bound parameters.
//
// A read of a missing key, or of a key holding another kind of value, gives the default.
// A store whose file cannot be opened logs one error and then keeps nothing; a file that is not a
// database is moved aside to prefs.sqlite.corrupt and a fresh one is started.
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

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0);
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0);
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be opened; writes are then dropped.
    bool IsOpen();
    // Checkpoints the worker has finished (for tests).
    int checkpoints() const { return checkpointer_ ? checkpointer_->done() : 0; }

private:
    enum class Kind { Int, Float, Text };
    bool Open();
    bool OpenFile();
    void Close();
    void Write(std::string_view key, Kind kind, const void* value);
    // Steps the lookup of `key`; true with the row ready when the key holds a value of `kind`.
    bool Lookup(std::string_view key, int columnType);
    void Report(const char* what);

    std::filesystem::path dir_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool tried_ = false;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

// $XDG_DATA_HOME/soulgate, or ~/.local/share/soulgate.
std::filesystem::path DefaultDataDir();

// The preference store of the current engine.
Preferences& Prefs();

}  // namespace engine
