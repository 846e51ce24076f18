q_bench(settings BenchSettings.cpp DEPS engine_storage SQLite::SQLite3)
