import json
import os
import unittest

from gamerun import run_game, temp_data_dir

# A seeded normal run's summary line, which work on speed must never change.
# Regenerate (after a deliberate change of the game's outcomes) with:
#   build/bin/game --headless --seed 7 --seconds 120 --data-dir "$(mktemp -d)" | tail -1 > tests/e2e/golden_seed7_summary.json
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden_seed7_summary.json")

PHASES = ("physics", "fixed_step_components", "components", "interface", "draw_preparation", "backend", "recording")


class SummaryTest(unittest.TestCase):
    def test_a_seeded_normal_run_prints_the_golden_summary(self):
        with open(GOLDEN, encoding="utf-8") as golden:
            expected = json.load(golden)
        with temp_data_dir() as data:
            code, summary, _, _ = run_game("--headless", "--seed", "7", "--seconds", "120", data_dir=data)
        self.assertEqual(code, 0)
        self.assertEqual(summary, expected)
        self.assertFalse([key for key in summary if key.startswith(("frame_ms", "phase_ms"))],
                         "a normal run's summary carries no timings")

    def test_a_stress_run_holds_its_crowd_and_reports_the_frames_cost(self):
        with temp_data_dir() as data:
            code, summary, _, _ = run_game("--headless", "--stress", "--enemies", "60", "--seconds", "6",
                                           "--seed", "3", data_dir=data)
        self.assertEqual(code, 0)
        self.assertGreaterEqual(summary["max_live_enemies"], 60)
        self.assertGreater(summary["measured_frames"], 0)
        self.assertGreater(summary["frame_ms_mean"], 0.0)
        self.assertGreaterEqual(summary["frame_ms_p99"], summary["frame_ms_mean"] * 0.5)
        phases = [summary["phase_ms_" + name] for name in PHASES]
        self.assertTrue(all(value >= 0.0 for value in phases))
        self.assertAlmostEqual(sum(phases), summary["frame_ms_mean"], delta=0.01 + 0.02 * summary["frame_ms_mean"])
        # Headless frames are not drawn.
        self.assertEqual(summary["phase_ms_draw_preparation"], 0)

    def test_no_enemy_leaves_the_arena_in_a_stress_run(self):
        # Seed 30 is one in which the shockwave threw 16 enemies over the
        # walls' tops within 12 s before the walls became barriers; seed 14
        # also lost 7 there, seed 3 none.
        for seed in (30, 14, 3):
            with self.subTest(seed=seed), temp_data_dir() as data:
                code, summary, _, _ = run_game("--headless", "--stress", "--enemies", "350", "--seconds", "12",
                                               "--seed", str(seed), data_dir=data)
                self.assertEqual(code, 0)
                self.assertEqual(summary["escaped_enemies"], 0)
                self.assertGreaterEqual(summary["max_live_enemies"], 350)

    def test_enemies_needs_stress(self):
        code, _, _, stderr = run_game("--headless", "--enemies", "10")
        self.assertEqual(code, 2)
        self.assertTrue(stderr.strip())


if __name__ == "__main__":
    unittest.main()
