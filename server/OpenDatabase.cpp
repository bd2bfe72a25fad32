/*
 * Picks the database from the form of `where`, opens it and brings its schema up to date before
 * handing it over. A failure at either step returns null with the reason in `error`, so a caller
 * never receives a database whose migration failed.
 */
#include <memory>
#include <string>

#include "server/PostgresDatabase.h"
#include "server/RecordsDatabase.h"
#include "server/SqliteDatabase.h"

namespace records {

std::unique_ptr<RecordsDatabase> openDatabase(const std::string& where, std::string& error) {
    std::unique_ptr<RecordsDatabase> db;
    // rfind from position 0 can match only at the start, so this tests the prefix; other text is
    // taken as a SQLite file.
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
        auto pg = std::make_unique<PostgresDatabase>(where);
        if (!pg->ok()) {
            error = "cannot connect to the database: " + pg->error();
            return nullptr;
        }
        db = std::move(pg);
    } else {
        auto lite = std::make_unique<SqliteDatabase>(where.empty() ? "records.sqlite" : where);
        if (!lite->ok()) {
            error = "cannot open " + (where.empty() ? std::string("records.sqlite") : where) + ": " +
                    lite->error();
            return nullptr;
        }
        db = std::move(lite);
    }
    if (!db->migrate()) {
        error = "cannot bring the database's schema up to date: " + db->error();
        return nullptr;
    }
    return db;
}

}  // namespace records
