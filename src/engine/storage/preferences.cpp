#include "engine/storage/preferences.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
constexpr const char* kFileName = "prefs.sqlite";
constexpr int kCheckpointPages = 1000;  // SQLite's own automatic checkpoint threshold

bool IsNotADatabase(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}
}  // namespace

Preferences::Preferences(std::filesystem::path dataDir) : dir_(std::move(dataDir)), file_(dir_ / kFileName) {}

Preferences::~Preferences() {
    Close();
}

bool Preferences::IsOpen() {
    return Open();
}

bool Preferences::Open() {
    if (db_) return true;
    if (tried_) return false;
    tried_ = true;
    if (OpenFile()) return true;
    if (!db_) return false;
    // The file is there but is not a database: keep it aside and start a fresh one.
    int rc = sqlite3_extended_errcode(db_);
    if (!IsNotADatabase(rc)) {
        Report("cannot prepare the store");
        Close();
        return false;
    }
    Close();
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    log::Error("preferences: " + file_.string() + " is not a database; kept it as " + aside.string() +
               " and started a fresh store");
    if (OpenFile()) return true;
    Report("cannot prepare the store");
    Close();
    return false;
}

bool Preferences::OpenFile() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        log::Error("preferences: cannot create " + dir_.string() + ": " + ec.message() +
                   "; nothing will be kept");
        return false;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Report("cannot open");
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // WAL with synchronous NORMAL: a commit is atomic against a crash or a kill; only the last
    // commits before a power loss may be lost, never half-written.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // The log is checkpointed on a worker, never inside the write that happens to fill it.
    checkpointer_ = std::make_unique<WalCheckpointer>(file_);
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= kCheckpointPages) static_cast<Preferences*>(self)->checkpointer_->Request();
            return SQLITE_OK;
        },
        this);
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare(
               "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               &upsert_) &&
           prepare("SELECT value FROM prefs WHERE key = ?1", &select_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
}

void Preferences::Close() {
    // The worker stops first; closing the last connection then checkpoints what is left.
    checkpointer_.reset();
    for (sqlite3_stmt** s : {&upsert_, &select_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Preferences::Report(const char* what) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    log::Error(std::string("preferences: ") + what + " " + file_.string() + ": " + reason);
}

void Preferences::Write(std::string_view key, Kind kind, const void* value) {
    if (!Open()) return;
    sqlite3_stmt* s = upsert_;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int(s, 2, *static_cast<const int*>(value));
            break;
        case Kind::Float:
            sqlite3_bind_double(s, 2, *static_cast<const float*>(value));
            break;
        case Kind::Text: {
            auto* text = static_cast<const std::string_view*>(value);
            sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            break;
        }
    }
    if (sqlite3_step(s) != SQLITE_DONE) Report(("cannot write \"" + std::string(key) + "\" to").c_str());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

bool Preferences::Lookup(std::string_view key, int columnType) {
    if (!Open()) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return columnType == 0 || sqlite3_column_type(select_, 0) == columnType;
    if (rc != SQLITE_DONE) Report(("cannot read \"" + std::string(key) + "\" from").c_str());
    return false;
}

bool Preferences::HasKey(std::string_view key) {
    bool found = Lookup(key, 0);
    if (select_) sqlite3_reset(select_);
    return found;
}

void Preferences::DeleteKey(std::string_view key) {
    if (!Open()) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(delete_) != SQLITE_DONE)
        Report(("cannot delete \"" + std::string(key) + "\" from").c_str());
    sqlite3_reset(delete_);
}

void Preferences::SetInt(std::string_view key, int value) {
    Write(key, Kind::Int, &value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    int v = Lookup(key, SQLITE_INTEGER) ? sqlite3_column_int(select_, 0) : defaultValue;
    if (select_) sqlite3_reset(select_);
    return v;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float, &value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    float v =
        Lookup(key, SQLITE_FLOAT) ? static_cast<float>(sqlite3_column_double(select_, 0)) : defaultValue;
    if (select_) sqlite3_reset(select_);
    return v;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::Text, &value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::string v(defaultValue);
    if (Lookup(key, SQLITE_TEXT)) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
    }
    if (select_) sqlite3_reset(select_);
    return v;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "soulgate";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "soulgate";
    return std::filesystem::path(".soulgate");
}

Preferences& Prefs() {
    return Engine::Get().preferences();
}

}  // namespace engine
