#pragma once

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "code/BuildSettings.h"
#include "code/courses/CourseHash.h"
#include "code/race/RunControls.h"
#include "server/RecordsDatabase.h"
#include "server/RecordsRequests.h"
#include "server/RecordsService.h"
#include "server/RunVerifier.h"
#include "tools/race-sim/RaceSim.h"

namespace records::testing {

using nlohmann::json;

/// The reference driver's run of a level, as a device would record it.
inline const tractor::RunControls& referenceRun(int level, int car) {
    static std::map<std::pair<int, int>, tractor::RunControls> runs;
    auto& slot = runs[{level, car}];
    if (slot.frames.empty()) {
        tractor::racesim::RaceSetup setup;
        setup.level = level;
        setup.car = car;
        setup.assetDir = tractor::BuildSettings::ASSET_DIR;
        const auto outcome = tractor::racesim::runRace(setup);
        EXPECT_EQ(outcome.result, "win") << "level " << level << " car " << car;
        slot = outcome.controls;
    }
    return slot;
}

/// A submission of `run` on level `level` with everything claimed as it is.
inline json claimOf(int level, int car, const tractor::RunControls& run) {
    return json{{"course", tractor::courseHash(static_cast<std::uint32_t>(level))},
                {"tractor", car},
                {"version", "0.1.0"},
                {"frames", run.frames.size()},
                {"timeMs", run.raceMs()},
                {"controls", tractor::toBase64(tractor::encodeControls(run))}};
}

/// Where a test's database lives: a SQLite file in a folder of its own, or a database of
/// its own on the throwaway PostgreSQL cluster the suite's fixture started.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& kind) : kind_(kind) {
        unsigned char r[6];
        randombytes_buf(r, sizeof r);
        char hex[13];
        sodium_bin2hex(hex, sizeof hex, r, sizeof r);
        name_ = std::string("records_") + hex;
        if (kind == "sqlite") {
            dir_ = std::filesystem::temp_directory_path() / name_;
            std::filesystem::create_directories(dir_);
            where_ = (dir_ / "records.sqlite").string();
        } else {
            const char* dir = std::getenv("TRACTOR_TEST_POSTGRES_DIR");
            std::ifstream in(std::string(dir ? dir : "") + "/uri");
            std::getline(in, admin_);
            if (admin_.empty()) return;
            run("CREATE DATABASE " + name_);
            where_ = admin_;
            where_.replace(where_.find("/postgres?"), 10, "/" + name_ + "?");
        }
    }
    ~TestDatabase() {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        if (!admin_.empty()) run("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    /// Empty when the database cannot be had (no cluster).
    const std::string& where() const { return where_; }
    std::unique_ptr<RecordsDatabase> open() const {
        std::string error;
        auto db = openDatabase(where_, error);
        EXPECT_TRUE(db) << error;
        return db;
    }

private:
    void run(const std::string& sql) const {
        // The database's name is made here of hex digits; nothing from outside reaches it.
        const std::string cmd = "psql -q '" + admin_ + "' -c '" + sql + "' >/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    std::string kind_;
    std::string name_;
    std::string admin_;
    std::string where_;
    std::filesystem::path dir_;
};

/// A records service on a test's database, asked as the HTTP layer would ask it.
struct Harness {
    explicit Harness(RecordsDatabase& db, ServiceLimits limits = {})
        : verifier(tractor::BuildSettings::ASSET_DIR), service(db, verifier, limits) {}

    Response ask(const std::string& method, const std::string& path, const std::string& body = "",
                 const std::string& authorization = "", std::map<std::string, std::string> query = {}) {
        Request r{method, path, std::move(query), body, authorization, "127.0.0.1"};
        return service.handle(r);
    }
    /// A new player's Authorization header.
    std::string newPlayer(std::string* id = nullptr) {
        const Response r = ask("POST", "/v1/players");
        EXPECT_EQ(r.status, 201) << r.body;
        const json j = json::parse(r.body);
        if (id) *id = j["id"];
        return "Player " + j["id"].get<std::string>() + ":" + j["secret"].get<std::string>();
    }

    RunVerifier verifier;
    RecordsService service;
};

}  // namespace records::testing
