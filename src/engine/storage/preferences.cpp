/*
 * Keeps the game's settings in one SQLite file, opening it at the first call that needs it and
 * remembering how that went. Opening goes from folder and permission tests through the lock file,
 * a check on a reading connection and the real open, and a damaged file is moved aside and
 * replaced on the way. After that, setters queue values with writer_, while getters ask the writer
 * for a queued value first and then the table through select_. Work done in SQL on db_ itself
 * (copy, wipe, listing) flushes the writer beforehand, because db_ sees committed rows only.
 * Close() undoes the open in reverse order.
 */
#include "engine/storage/preferences.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/platform/store_persistence.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kLockName = "prefs.lock";
// SQLite appends these to the database's full name, so the write-ahead log of prefs.sqlite is
// prefs.sqlite-wal. They have to be tested and moved together with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

// SQLite keeps the primary code in the low byte of an extended one: 267 (SQLITE_CORRUPT_VTAB) &
// 0xff is 11, SQLITE_CORRUPT. The plain SQLITE_ERROR counts as damage because that is what a
// statement gets when prefs lacks a column it names. A full disk, a busy file or a refused open is
// not damage, so such a file stays where it is.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR;
}

// What an open failure that is not damage means, in words a player can act on.
std::string Because(sqlite3* db) {
    // sqlite3_open_v2 leaves the handle null only when it could not allocate one.
    if (!db) return "out of memory";
    const int rc = sqlite3_extended_errcode(db);
    if ((rc & 0xff) == SQLITE_FULL) return "the disk is full";
    if ((rc & 0xff) == SQLITE_CANTOPEN) return "the file cannot be opened";
    // Compared as a whole, since the low byte alone (SQLITE_READONLY) has other causes too.
    if (rc == SQLITE_READONLY_ROLLBACK) return "an unfinished write needs rolling back";
    return sqlite3_errmsg(db);
}

// A column's value as stored: text, and anything else (a blob, a null), as the bytes it holds.
StoredValue ColumnValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            return {StoredValue::Kind::Int, sqlite3_column_int64(s, column), 0, {}};
        case SQLITE_FLOAT:
            return {StoredValue::Kind::Float, 0, sqlite3_column_double(s, column), {}};
        default: {
            // The bytes are fetched before their count, the order SQLite asks for. A null or an
            // empty blob gives a null pointer and a count of 0, which ends as an empty string; a
            // zero byte inside the value survives because the length is passed.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
            return {StoredValue::Kind::Text, 0, 0,
                    std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, column)))};
        }
    }
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path out = p;
    // += joins without a separator; the / operator would make the suffix a file inside a folder.
    out += suffix;
    return out;
}

// Also false for a path that does not exist, so the caller tests for existence first.
bool Writable(const std::filesystem::path& p) {
    return ::access(p.c_str(), W_OK) == 0;
}

// A read-only open of a WAL store needs its -shm; without one (a read-only dir after a clean
// close) the file is read as immutable, which is exact since then there is no WAL to replay.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // These three have a meaning of their own in a URI and would cut the path short or be
        // decoded. Each becomes % and two hex digits: '?' is 0x3F, so the high half gives '3', the
        // low half 'F', and the result is %3F.
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 0xf];
            uri += hex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}
}  // namespace

// file_ is built from dir_, not from the moved-from argument, which relies on dir_ being declared
// first in the class. Nothing on disk is touched yet.
Preferences::Preferences(std::filesystem::path dataDir) : dir_(std::move(dataDir)), file_(dir_ / kFileName) {}

// The lock goes last: until Close() has drained the writer and shut the database, another process
// must not get in.
Preferences::~Preferences() {
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool Preferences::IsOpen() {
    return Open();
}

bool Preferences::IsReadOnly() {
    return Open() && readOnly_;
}

// The result of Open() is ignored on purpose; the call makes sure that the attempt which sets
// locked_ has been made.
bool Preferences::IsLocked() {
    Open();
    return locked_;
}

// True with db_ ready, false when there is no store. A failure leaves tried_ set, so later calls
// return at once without touching the disk or logging the same error again.
bool Preferences::Open() {
    if (db_) return true;
    if (tried_) return false;
    tried_ = true;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // The folder's state decides, not ec from the creation, so a folder that was already there is
    // fine.
    if (!std::filesystem::is_directory(dir_, ec)) {
        log::Error("preferences: cannot create " + dir_.string() + "; nothing will be kept");
        return false;
    }
    bool exists = std::filesystem::exists(file_, ec);
    // The folder counts as well as the file, because SQLite creates the side files in it and
    // moving a damaged store aside renames within it. A store that does not exist yet needs only
    // the folder.
    bool writable = Writable(dir_) && (!exists || Writable(file_));
    for (const char* suffix : kSideFiles) {
        std::filesystem::path side = WithSuffix(file_, suffix);
        // One side file that cannot be written is enough to make the whole store read-only.
        if (std::filesystem::exists(side, ec) && !Writable(side)) writable = false;
    }
    if (!writable && !exists) {
        log::Error("preferences: " + dir_.string() + " cannot be written; nothing will be kept");
        return false;
    }
    if (exists && !std::filesystem::is_regular_file(file_, ec)) {
        log::Error("preferences: " + file_.string() + " is not a file (a folder in its place?); nothing will be kept");
        return false;
    }
    // Only a store that will be written takes the lock; a read-only one is opened without it.
    if (writable && !TakeLock()) return false;
    readOnly_ = !writable;

    std::string why;
    // Checked on a reading connection first: closing a writing one would fold the -wal into the
    // damaged file and delete it, and both are to be kept as they are.
    Opened r = exists && writable ? CheckFile(why) : Opened::Ok;
    // A kill inside the very first open leaves a hot rollback journal, which only a writing
    // connection rolls back; the store is checked once that is done.
    if (r == Opened::NeedsRollback) r = RollBack(why) ? CheckFile(why) : Opened::Failed;
    // For a read-only store this is the first look at the contents, as the check above ran for
    // writable ones only.
    if (r == Opened::Ok) r = OpenFile(writable, why);
    // OpenFile can report damage that CheckFile passed, such as a header that forbids writing, so
    // both results meet here. The second open finds no file and creates one. A damaged read-only
    // store is left in place and reported below.
    if (r == Opened::Damaged && writable && MoveAside(why)) r = OpenFile(true, why);
    if (r != Opened::Ok) {
        log::Error("preferences: " + file_.string() + (r == Opened::Damaged ? " is damaged (" : " cannot be opened (") +
                   why + "); progress will not be kept");
        // A failed OpenFile may leave db_ set, and the next Open() would take that for success.
        Close();
        return false;
    }
    if (readOnly_)
        log::Warning("preferences: " + file_.string() +
                     " is read-only; the game plays with what it holds but progress will not be kept");
    return true;
}

// The lock belongs to the open descriptor, not to the file's existence: the system drops it when
// the process ends, even by a kill, so a leftover prefs.lock blocks nobody. LOCK_NB makes a held
// lock fail at once instead of stalling the start, and O_CLOEXEC keeps a program started from here
// from inheriting it.
bool Preferences::TakeLock() {
    std::filesystem::path lock = dir_ / kLockName;
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        log::Error("preferences: cannot create " + lock.string() + "; nothing will be kept");
        return false;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(lockFd_);
    lockFd_ = -1;
    // Set here alone, so IsLocked() stays false when the lock file could not even be created.
    locked_ = true;
    log::Error("preferences: another Soulgate is using " + dir_.string() +
               "; quit it first (or give --data-dir another folder)");
    return false;
}

namespace {
// Sorts the connection's latest error into an outcome and puts its text in `why`. It has to run
// before another call on `db` replaces that error and before `db` is closed. A null `db` counts as
// out of memory, which is not damage, so sqlite3_errmsg is not asked about it.
Preferences::Opened Failure(sqlite3* db, std::string& why) {
    int rc = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    why = IsDamage(rc) ? sqlite3_errmsg(db) : Because(db);
    if (rc == SQLITE_READONLY_ROLLBACK) return Preferences::Opened::NeedsRollback;
    return IsDamage(rc) ? Preferences::Opened::Damaged : Preferences::Opened::Failed;
}

// A header that forbids writing (a flipped version byte) lets every read through and fails every
// save; a change undone before it commits finds it before the first save does.
Preferences::Opened WriteProbe(sqlite3* db, std::string& why) {
    if (sqlite3_exec(db, "SAVEPOINT probe", nullptr, nullptr, nullptr) != SQLITE_OK) return Failure(db, why);
    const int rc = sqlite3_exec(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES ('', NULL)", nullptr, nullptr, nullptr);
    // Code and text are taken now because the rollback on the next line is a call of its own and
    // replaces them.
    const int code = sqlite3_extended_errcode(db);
    std::string message = sqlite3_errmsg(db);
    // ROLLBACK TO undoes the insert but leaves the savepoint open; without RELEASE the connection
    // would stay inside a transaction.
    sqlite3_exec(db, "ROLLBACK TO probe; RELEASE probe", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return Preferences::Opened::Ok;
    // Open() has already found the file and folder writable, so a refusal here is put down to the
    // file's contents.
    if ((code & 0xff) == SQLITE_READONLY) {
        why = "its header forbids writing";
        return Preferences::Opened::Damaged;
    }
    why = message;
    // A full disk ends as Failed, which keeps a sound file from being moved aside.
    return IsDamage(code) ? Preferences::Opened::Damaged : Preferences::Opened::Failed;
}

// Damage past the header only shows when the pages are read.
Preferences::Opened QuickCheck(sqlite3* db, std::string& damage) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return Failure(db, damage);
    // One step is enough: the first row is either "ok" or the first problem found.
    int rc = sqlite3_step(check);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // Copied before the finalize, which frees the text.
    std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(check);
    // No row means that the check itself could not run, so the error code decides between damage
    // and failure.
    if (rc != SQLITE_ROW) return Failure(db, damage);
    if (verdict == "ok") return Preferences::Opened::Ok;
    damage = "quick_check: " + verdict;
    return Preferences::Opened::Damaged;
}
}  // namespace

bool Preferences::RollBack(std::string& why) {
    sqlite3* db = nullptr;
    // Opening alone does not read the file. Reading the schema version does, and that first read
    // is when SQLite finds the hot journal and rolls it back. Without SQLITE_OPEN_CREATE a
    // vanished file is an error, not a new store.
    bool done = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done) why = "an unfinished write cannot be rolled back: " + Because(db);
    sqlite3_close(db);
    return done;
}

// Looks without changing anything, on a connection of its own that is closed again before the real
// open.
Preferences::Opened Preferences::CheckFile(std::string& damage) {
    sqlite3* db = nullptr;
    Opened r = Opened::Ok;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        r = Failure(db, damage);
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        r = QuickCheck(db, damage);
        // A table of another shape is not our store; no table yet is a store to start.
        sqlite3_stmt* shape = nullptr;
        // The query is prepared but not run, which is enough to resolve its names. An empty file
        // passes with "no such table", whereas a prefs table without a value column fails with "no
        // such column", a SQLITE_ERROR, and so counts as damaged.
        if (r == Opened::Ok &&
            sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE 0", -1, &shape, nullptr) != SQLITE_OK &&
            std::string_view(sqlite3_errmsg(db)).rfind("no such table", 0) != 0)
            r = Failure(db, damage);
        // Goes before the close, since sqlite3_close refuses while a statement is alive. A null
        // statement is fine here.
        sqlite3_finalize(shape);
    }
    sqlite3_close(db);
    return r;
}

// Fills db_, the two statements and, for a writable store, writer_. On failure it leaves what it
// has opened for the caller to Close().
Preferences::Opened Preferences::OpenFile(bool writable, std::string& damage) {
    auto failed = [&]() { return Failure(db_, damage); };
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::error_code ec;
    bool immutable = !writable && !std::filesystem::exists(WithSuffix(file_, "-shm"), ec);
    // SQLITE_OPEN_URI makes SQLite parse the "file:" form; the other branch passes the plain path,
    // which needs no escaping.
    int rc = immutable ? sqlite3_open_v2(ImmutableUri(file_).c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return failed();
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // The writes go through the worker's connection (synchronous=FULL, and the automatic checkpoint
    // with it); this one only reads, and writes for the rare copy or wipe after a flush.
    const std::string setup = std::string("PRAGMA journal_mode=") + kStoreJournalMode +
                              ";"
                              "PRAGMA synchronous=FULL;"
                              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) "
                              "WITHOUT ROWID;";
    if (writable && sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    // Keeps checkpoints off this connection, so a copy or wipe made here does not pay for one.
    if (writable) sqlite3_wal_autocheckpoint(db_, 0);
    if (writable) {
        // Has to follow the setup, because it inserts into the table created there.
        if (Opened r = WriteProbe(db_, damage); r != Opened::Ok) return r;
    }

    if (!writable) {
        // Open() sends a read-only store straight here, so its pages are checked now.
        if (Opened r = QuickCheck(db_, damage); r != Opened::Ok) return r;
    }

    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    // A table of another shape fails here: it is not our store.
    if (!prepare("SELECT value FROM prefs WHERE key = ?1", &select_) ||
        !prepare("INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1 "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 &copy_))
        return failed();
    // Comes last, because the writer opens the file without creating it and prepares statements
    // against prefs. A read-only store has no writer, hence the null tests on writer_ elsewhere.
    if (writable) writer_ = std::make_unique<StoreWriter>(file_);
    return Opened::Ok;
}

bool Preferences::MoveAside(const std::string& damage) {
    // The connections must be gone before the rename, or they would go on using the moved file.
    Close();
    std::error_code ec;
    std::filesystem::path aside = WithSuffix(file_, ".corrupt");
    // Finds a free name so that earlier copies are kept: with .corrupt and .corrupt.2 present, it
    // stops at .corrupt.3. The highest number tried is 999.
    for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = WithSuffix(file_, ".corrupt." + std::to_string(n));
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log::Error("preferences: " + file_.string() + " is damaged (" + damage + ") and cannot be moved aside: " +
                   ec.message());
        return false;
    }
    // The journal goes with its database, under the name SQLite looks for beside the copy.
    for (const char* suffix : kSideFiles) {
        std::filesystem::path side = WithSuffix(file_, suffix);
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, WithSuffix(aside, suffix), ec);
    }
    log::Error("preferences: " + file_.string() + " is damaged (" + damage + "); kept it as " + aside.string() +
               " (with its -wal and -shm) and started a fresh store");
    return true;
}

// Leaves the members null, so a second call does nothing. tried_ stays set, so Open() does not
// start over afterwards.
void Preferences::Close() {
    // The writer finishes and stops first; closing the last connection then checkpoints what is left.
    writer_.reset();
    // sqlite3_close would refuse with SQLITE_BUSY if either statement were still alive.
    for (sqlite3_stmt** s : {&select_, &copy_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Reads the connection's latest error, so it must come before any other call on db_.
void Preferences::Report(const char* what) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : "the store is not open";
    log::Error(std::string("preferences: ") + what + " " + file_.string() + ": " + reason);
}

// Runs a bound statement that returns no rows, then resets it and clears its bindings for the next
// use, whether it worked or not.
bool Preferences::Step(sqlite3_stmt* s, std::string_view key, const char* what) {
    bool ok = sqlite3_step(s) == SQLITE_DONE;
    if (!ok) Report((std::string("cannot ") + what + " \"" + std::string(key) + "\" in").c_str());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

bool Preferences::Write(std::string_view key, StoredValue value) {
    // Open() runs first because it sets readOnly_ and creates writer_. Past this line the store is
    // open and writable, so writer_ is not null.
    if (!Open() || readOnly_ || wiped_) return false;
    writer_->Put(key, std::move(value));
    return true;
}

std::optional<StoredValue> Preferences::Unwritten(std::string_view key) {
    return Open() && writer_ ? writer_->Pending(key) : std::nullopt;
}

void Preferences::Flush() {
    if (writer_) writer_->Flush();
}

bool Preferences::CopyValue(std::string_view from, std::string_view to) {
    if (!Open() || readOnly_ || wiped_) return false;
    // The copy reads the table, so a value for `from` still in the queue would be missed, and one
    // queued for `to` would later overwrite the copy.
    Flush();
    sqlite3_bind_text(copy_, 1, from.data(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy_, 2, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
    // With no row under `from` the statement succeeds but inserts nothing; the count of changed
    // rows tells the two apart.
    return Step(copy_, to, "copy to") && sqlite3_changes(db_) == 1;
}

// On true, select_ stands on the row and the caller reads column 0 from it, then resets it. A
// value of another type gives false but also leaves the row current, so the typed getters reset in
// both cases. An unreset row would hold a read transaction open and keep checkpoints from
// completing.
bool Preferences::Lookup(std::string_view key, int columnType) {
    if (!Open()) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    // 0 stands for any type; SQLite's own type codes start at 1.
    if (rc == SQLITE_ROW) return columnType == 0 || sqlite3_column_type(select_, 0) == columnType;
    if (rc != SQLITE_DONE) Report(("cannot read \"" + std::string(key) + "\" from").c_str());
    return false;
}

std::optional<StoredValue> Preferences::Value(std::string_view key) {
    // The writer is asked before the table. The other way round, a commit landing between the two
    // steps would be missed: the old row is read, then the queue is already empty.
    if (auto v = Unwritten(key)) return v->kind == StoredValue::Kind::Deleted ? std::nullopt : v;
    if (!Lookup(key, 0)) return std::nullopt;
    StoredValue v = ColumnValue(select_, 0);
    sqlite3_reset(select_);
    return v;
}

bool Preferences::HasKey(std::string_view key) {
    // A queued deletion counts as absent even while the old row is still in the table.
    if (auto v = Unwritten(key)) return v->kind != StoredValue::Kind::Deleted;
    bool found = Lookup(key, 0);
    if (select_) sqlite3_reset(select_);
    return found;
}

void Preferences::DeleteKey(std::string_view key) {
    // An empty StoredValue has the kind Deleted, which the writer turns into a DELETE.
    Write(key, {});
}

void Preferences::Wipe() {
    if (!Open() || readOnly_) return;
    // Without this, values still queued would be committed after the DELETE and reappear.
    Flush();
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) Report("cannot empty");
    // From here on Write() and CopyValue() refuse, while reads go on working.
    wiped_ = true;
}

std::vector<std::pair<std::string, StoredValue>> Preferences::Values() {
    std::vector<std::pair<std::string, StoredValue>> out;
    if (!Open()) return out;
    // Brings the table up to date, so this one query needs no merging with the queue.
    if (writer_) Flush();
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &all, nullptr) != SQLITE_OK) {
        Report("cannot list");
        return out;
    }
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        out.emplace_back(std::string(key, static_cast<size_t>(sqlite3_column_bytes(all, 0))), ColumnValue(all, 1));
    }
    sqlite3_finalize(all);
    return out;
}

bool Preferences::SetValue(std::string_view key, StoredValue value) { return Write(key, std::move(value)); }

bool Preferences::SetInt(std::string_view key, int value) {
    return Write(key, {StoredValue::Kind::Int, value, 0, {}});
}

// Both paths keep the low 32 bits of the stored 64, so the answer does not change when the commit
// lands: 4294967301, which is 2^32 + 5, reads as 5 either way.
int Preferences::GetInt(std::string_view key, int defaultValue) {
    if (auto v = Unwritten(key)) return v->kind == StoredValue::Kind::Int ? static_cast<int>(v->integer) : defaultValue;
    int v = Lookup(key, SQLITE_INTEGER) ? sqlite3_column_int(select_, 0) : defaultValue;
    if (select_) sqlite3_reset(select_);
    return v;
}

bool Preferences::SetFloat(std::string_view key, float value) {
    // The float widens to a double without loss and narrows back to the same number. The value
    // column has no declared type, so SQLite stores 3.0 as a real and not as an integer, and
    // GetFloat finds the type it asks for.
    return Write(key, {StoredValue::Kind::Float, 0, value, {}});
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    if (auto v = Unwritten(key))
        return v->kind == StoredValue::Kind::Float ? static_cast<float>(v->real) : defaultValue;
    float v =
        Lookup(key, SQLITE_FLOAT) ? static_cast<float>(sqlite3_column_double(select_, 0)) : defaultValue;
    if (select_) sqlite3_reset(select_);
    return v;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Write(key, {StoredValue::Kind::Text, 0, 0, std::string(value)});
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    if (auto v = Unwritten(key))
        return v->kind == StoredValue::Kind::Text ? std::move(v->text) : std::string(defaultValue);
    std::string v(defaultValue);
    // Asks for text proper, so a blob gives the default here although Value() returns its bytes.
    if (Lookup(key, SQLITE_TEXT)) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        // Copied before the reset below, which invalidates the pointer.
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
    }
    if (select_) sqlite3_reset(select_);
    return v;
}

// A variable that is set but empty counts as unset. With neither available, the folder is relative
// to the working directory.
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
