#pragma once

#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace sr::test {

// A store file bound as the game's whose database can be told to refuse the
// writes of a key, as a full disk would: for the paths that must not pay out
// what they cannot save. Binds `restore` again when it goes.
class RefusingStore {
public:
    RefusingStore(const std::string& name, Store* restore)
        : dir_(name), file_(dir_.path() / "prefs.sqlite"), store_(Store::Open(file_)), restore_(restore) {
        Prefs::Bind(store_.get());
    }
    ~RefusingStore() { Prefs::Bind(restore_); }
    RefusingStore(const RefusingStore&) = delete;
    RefusingStore& operator=(const RefusingStore&) = delete;

    // From now on every insert or update of `key` fails.
    void Refuse(const std::string& key) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
        char* sql = sqlite3_mprintf(
            "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = %Q "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
            "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = %Q "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
            key.c_str(), key.c_str());
        const int status = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        sqlite3_free(sql);
        sqlite3_close(raw);
        ASSERT_EQ(status, SQLITE_OK);
    }

private:
    TempDir dir_;
    std::filesystem::path file_;
    std::unique_ptr<Store> store_;
    Store* restore_;
};

}  // namespace sr::test
