"""Where the enemy stands on a desktop's battlefield, found from pictures of the
whole screen without what the desktop draws on its own: a clock that turns
over, an indicator that comes or goes.

A picture is anything with rgb (packed 8-bit RGB), width and height, as the
end-to-end tests' Shot; boxes are (x0, y0, x1, y1), inclusive."""

FRAME_W, FRAME_H = 40, 70  # the enemy's frame


def _inside(box, x, y):
    return box[0] <= x <= box[2] and box[1] <= y <= box[3]


def changed_by_fight(before, during, after, leave_out=()):
    """(count, box) of the pixels of during that differ both from before (the
    desktop right before F2) and from after (the desktop once the fight is
    over), outside the leave_out boxes; box is None when there are none. What
    the desktop changed once between the pictures equals one of the two."""
    count, box = 0, None
    stride = during.width * 3
    for y in range(during.height):
        row = slice(y * stride, (y + 1) * stride)
        now, old, new = during.rgb[row], before.rgb[row], after.rgb[row]
        if now == old or now == new:
            continue
        for x in range(during.width):
            pixel = now[3 * x:3 * x + 3]
            if pixel == old[3 * x:3 * x + 3] or pixel == new[3 * x:3 * x + 3]:
                continue
            if any(_inside(out, x, y) for out in leave_out):
                continue
            count += 1
            box = (x, y, x, y) if box is None else (min(box[0], x), box[1], max(box[2], x), y)
    return count, box


def enemy_box(before, during, after, leave_out=()):
    """The box of the enemy's frame on the battlefield picture during, as
    changed_by_fight finds it; fails unless it is within one frame."""
    count, box = changed_by_fight(before, during, after, leave_out)
    if box is None:
        raise AssertionError("no enemy on the battlefield: it equals the desktop")
    w, h = box[2] - box[0] + 1, box[3] - box[1] + 1
    if w > FRAME_W or h > FRAME_H:
        raise AssertionError("%d pixels differ from the desktop within %dx%d at %s, more than one frame"
                             % (count, w, h, box))
    return box


def top_bar(shot, darkest=64):
    """The box of a dark bar across the top of the screen (a shell's panel,
    with its clock and indicators), from its left edge; None without one."""
    height = 0
    while height < shot.height and max(shot.rgb[height * shot.width * 3:height * shot.width * 3 + 3]) < darkest:
        height += 1
    return (0, 0, shot.width - 1, height - 1) if height else None
