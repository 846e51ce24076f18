q_bench(events BenchEvents.cpp DEPS events)
