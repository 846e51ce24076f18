q_bench(analytics BenchAnalytics.cpp DEPS analytics)
