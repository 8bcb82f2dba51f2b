"""The game in the desktop's language. With LANGUAGE=de the command line's
help, the menus, the Options dialog, a won fight's name prompt and the Best
Times window speak German, and the best time is stored as in English (a point
as decimal separator, the other ranks' default name untouched); with a
language the game does not know (LANGUAGE=xx) everything is English."""

import time

from trigoza_e2e import (Game, activate, check, click, key, mouse_move, paint_desktop, run_case,
                         sure_hit, translations, type_text, wait_gone, work_dir)

SLOW = {"First Run": "False", "Animation Speed": "2000,50"}


def access_key(caption):
    return caption[caption.index("&") + 1].lower()


def play_in(language, texts):
    def say(context, text):
        return texts.get((context, text), text)

    with Game(settings={"Settings": SLOW}, env={"LANGUAGE": language}) as game:
        status, out, _ = game.run_command_line("--help")
        check(status == 0 and say("CommandLine", "A quick-draw reflex game on your own desktop.") in out,
              "trigoza --help in %s printed:\n%s" % (language, out))

        game.activate_main()
        key("alt+" + access_key(say("MainWindow", "&Game")))
        key(access_key(say("MainWindow", "&Options...")))
        title = say("OptionsDialog", "Trigoza Options")
        options = game.wait_window("^%s$" % title)
        activate(options)
        key("Escape")
        wait_gone(options)

        field, box = game.start_duel()
        mouse_move(*sure_hit(box))
        click()
        time.sleep(0.6)  # six death frames, 50 ms apart

        def answer(wid, title):
            if title == say("BestTimes", "Congratulations"):
                key("ctrl+a")
                type_text("Annie Quickdraw")
            key("Return")
        titles = game.leave_fight(field, answer)
        expected = [say("BestTimes", "Congratulations"), say("BestTimes", "Best Times")]
        check(titles == expected, "a first win in %s showed %s, not %s" % (language, titles, expected))

    scores = game.read_settings()["Scores"]
    check(scores.get("Name1") == "Annie Quickdraw", "the best times hold %s" % scores)
    check(0 < float(scores["Score1"]) < 5000, "the winning time %s is stored in another form"
          % scores["Score1"])
    for rank in range(2, 6):
        check((scores["Name%d" % rank], scores["Score%d" % rank]) == ("Anonymous", "999999"),
              "rank %d changed: %s" % (rank, scores))


def main():
    paint_desktop(work_dir())
    german = translations("de")
    check(german[("OptionsDialog", "Trigoza Options")] == "Optionen"
          and german[("BestTimes", "Best Times")] == "Bestzeiten",
          "the German window titles are not Optionen and Bestzeiten")
    play_in("de", german)
    play_in("xx", {})  # no translation: the English texts themselves


if __name__ == "__main__":
    run_case(main)
