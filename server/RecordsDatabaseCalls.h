// The calls of RecordsDatabase that each database defines, declared once for all of them:
// included inside the body of each database's class (SqliteDatabase, PostgresDatabase), so
// it has no include guard and includes nothing itself.

bool migrate() override;
int schemaVersion() override;
bool addPlayer(const std::string& id, const std::string& secretHash) override;
std::optional<std::string> secretHashOf(const std::string& id) override;
bool setName(const std::string& id, const std::string& name) override;
std::optional<std::int64_t> addRun(const StoredRun& run) override;
std::optional<std::int64_t> keptRun(const std::string& playerId, const std::string& digest) override;
std::vector<BoardEntry> board(const std::string& course, const std::string& build, int count) override;
std::optional<BoardEntry> entryOf(const std::string& course, const std::string& build,
                                  const std::string& playerId) override;
std::int64_t playersOn(const std::string& course, const std::string& build) override;
std::optional<StoredRun> run(std::int64_t id) override;
std::int64_t runCount() override;
