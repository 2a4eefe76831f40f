/*
 * Turns each input into a prefs.sqlite, opens it with the real Store, reads several keys through
 * every getter, then writes one key and reads it again. The file is either the input's raw bytes
 * or a well-formed database with one row decoded from them. The folder is emptied first, so no
 * input sees what an earlier one left.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "platform/store/Store.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <string>

namespace sr::fuzz {

namespace fs = std::filesystem;

namespace {

// The results are dropped, as only the reading matters. Asking for all three kinds makes at least
// two getters meet a row stored as some other type.
void ReadEverything(Store& store, const std::string& key) {
    store.GetInt(key, 500);
    store.GetFloat(key, 1.5f);
    store.GetString(key, "none");
    store.HasKey(key);
}

// A sound store file holding one row of any type text and any value, in
// whichever storage class the bytes choose.
void WriteOneRow(const fs::path& file, std::span<const std::uint8_t> data) {
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    // The type text ends at the first zero or after 16 bytes, whichever comes first. With no zero
    // in the first 16, the byte at index 16 is skipped as if it were the separator.
    const std::size_t typeEnd = std::min<std::size_t>(std::find(bytes, bytes + data.size(), '\0') - bytes, 16);
    const std::string type(bytes, typeEnd);
    // Clamped because a type without a closing zero can reach the end of the data, and a subspan
    // may not start beyond it.
    std::span<const std::uint8_t> rest = data.subspan(std::min(typeEnd + 1, data.size()));
    const int storage = rest.empty() ? 0 : rest[0] % 5;
    if (!rest.empty()) rest = rest.subspan(1);

    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES('PlayerCash', ?1, ?2)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    std::int64_t integer = 0;
    double real = 0;
    // Both numbers start at zero and at most eight bytes are copied, so a short value leaves the
    // remaining bytes zero.
    std::memcpy(&integer, rest.data(), std::min(rest.size(), sizeof integer));
    std::memcpy(&real, rest.data(), std::min(rest.size(), sizeof real));
    switch (storage) {
    case 0: sqlite3_bind_int64(insert, 2, integer); break;
    case 1: sqlite3_bind_double(insert, 2, real); break;
    case 2:
        sqlite3_bind_text(insert, 2, reinterpret_cast<const char*>(rest.data()), static_cast<int>(rest.size()),
                          SQLITE_TRANSIENT);
        break;
    case 3: sqlite3_bind_blob(insert, 2, rest.data(), static_cast<int>(rest.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(insert, 2); break;
    }
    sqlite3_step(insert);
    // The statement must be finalized before the close, since sqlite3_close refuses a connection
    // that still has one.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

// The first byte chooses: the rest as a whole store file (damaged,
// foreign, half a database), or as one row's type and value in a sound file.
void StoreValue(std::span<const std::uint8_t> data) {
    QuietLog();
    if (data.empty()) return;
    const fs::path dir = ScratchDirectory() / "store";
    std::error_code ec;
    // Besides the old database this clears any journal beside it, which SQLite could otherwise
    // apply to the new file.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    if (data[0] % 2 == 0) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data() + 1), static_cast<std::streamsize>(data.size() - 1));
    } else {
        WriteOneRow(file, data.subspan(1));
    }
    auto store = Store::Open(file);
    for (const char* key : {"PlayerCash", "Mode", "levelPolice", "UnlockChestTime"}) ReadEverything(*store, key);
    // A write after the reads exercises updating a store whose contents came from the input.
    store->SetInt("levelPolice", 3);
    ReadEverything(*store, "levelPolice");
}

}  // namespace sr::fuzz
