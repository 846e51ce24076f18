q_bench(events BenchEvents.cpp DEPS QGame::events)
