q_bench(settings BenchSettings.cpp DEPS QGame::engine_storage SQLite::SQLite3)
