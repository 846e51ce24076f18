q_bench(analytics BenchAnalytics.cpp DEPS QGame::analytics)
