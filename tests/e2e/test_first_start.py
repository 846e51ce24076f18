import unittest

from gamerun import answer_consent, run_game, temp_data_dir


class FirstStartTest(unittest.TestCase):
    def test_consent_is_asked_on_the_first_run_only_and_the_run_still_plays(self):
        with temp_data_dir() as data:
            code, first, out, err = run_game("--headless", "--verbose", "--seconds", "4", "--seed", "7", data_dir=data)
            self.assertEqual(code, 0)
            log = out + err
            self.assertIn("Legal Terms shown", log)
            self.assertIn("Personalized Ads button pressed: ACCEPT", log)
            self.assertIn("TrackEvent [AMPLITUDE]: POPUP_SCREEN_CLICKED", log, "analytics hears the answer")
            self.assertGreater(first["kills"] + first["live_enemies"], 0, "the round played")
            code, second, out, err = run_game("--headless", "--verbose", "--seconds", "4", "--seed", "7", data_dir=data)
            self.assertEqual(code, 0)
            self.assertNotIn("Legal Terms shown", out + err)
            self.assertNotIn("Personalized Ads shown", out + err)
        # Another first install whose answers were already given: a later run of
        # the same install differs anyway, as its attribution is remembered.
        with temp_data_dir() as answered:
            answer_consent(answered)
            unasked = run_game("--headless", "--seconds", "4", "--seed", "7", data_dir=answered)[1]
        self.assertEqual(first, unasked, "answering the questions does not change the round")

    def test_the_main_menu_starts_through_the_shell(self):
        with temp_data_dir() as data:
            code, summary, _, _ = run_game("--headless", "--seconds", "3", "--scene", "MainMenuScene", data_dir=data)
        self.assertEqual(code, 0)
        self.assertEqual(summary["scene"], "MainMenuScene")


if __name__ == "__main__":
    unittest.main()
