"""Finding the enemy on a desktop's battlefield while the desktop changes what
it draws on its own. Run: python3 -m unittest discover -s bench"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enemy_place import enemy_box, top_bar  # noqa: E402

W, H = 320, 200
BAR = 24  # the top bar's rows
BACKGROUND, PANEL, TEXT, ENEMY = (200, 40, 40), (0, 0, 0), (255, 255, 255), (90, 60, 30)
ENEMY_AT = (150, 100, 189, 169)  # a whole frame, 40x70


class Picture:
    def __init__(self):
        self.width, self.height = W, H
        self.pixels = bytearray(bytes(BACKGROUND) * (W * H))
        self.paint((0, 0, W - 1, BAR - 1), PANEL)

    def paint(self, box, colour):
        for y in range(box[1], box[3] + 1):
            for x in range(box[0], box[2] + 1):
                self.pixels[(y * W + x) * 3:(y * W + x) * 3 + 3] = bytes(colour)
        return self

    @property
    def rgb(self):
        return bytes(self.pixels)


def desktop(minute):
    """The desktop with the top bar's clock at a minute (its digits' width)."""
    return Picture().paint((140, 6, 140 + 4 * minute, 17), TEXT)


def battlefield(minute, indicator=False):
    shot = desktop(minute).paint(ENEMY_AT, ENEMY)
    return shot.paint((290, 4, 305, 19), TEXT) if indicator else shot


class EnemyBoxTest(unittest.TestCase):
    def test_what_the_desktop_changes_on_its_own_is_left_out(self):
        cases = [
            ("the clock turned over before the picture", desktop(1), battlefield(2), desktop(2), False),
            ("the clock turned over after the picture", desktop(1), battlefield(1), desktop(2), False),
            ("an indicator shown during the fight only", desktop(1), battlefield(1, indicator=True), desktop(1),
             True),
        ]
        for name, before, during, after, bar_left_out in cases:
            with self.subTest(name):
                leave_out = [top_bar(before)] if bar_left_out else []
                self.assertEqual(enemy_box(before, during, after, leave_out), ENEMY_AT)

    def test_a_change_beyond_one_frame_fails_with_its_size(self):
        with self.assertRaisesRegex(AssertionError, r"within 156x166 at \(150, 4, 305, 169\), more than one frame"):
            enemy_box(desktop(1), battlefield(1, indicator=True), desktop(1))

    def test_no_enemy_fails(self):
        with self.assertRaisesRegex(AssertionError, "no enemy"):
            enemy_box(desktop(1), desktop(2), desktop(2))

    def test_the_top_bar_is_the_dark_rows_at_the_top(self):
        self.assertEqual(top_bar(desktop(1)), (0, 0, W - 1, BAR - 1))
        self.assertIsNone(top_bar(Picture().paint((0, 0, W - 1, BAR - 1), BACKGROUND)))


if __name__ == "__main__":
    unittest.main()
