<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Trigoza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1
%2
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>© 2026 Trigoza developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free to play and share.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BestTimes</name>
    <message>
        <source>Anonymous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have achived a high score! Please type your name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BestTimesDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to clear all high scores?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CaptureAdvice</name>
    <message>
        <source>Your desktop did not allow Trigoza to take a picture of the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture of your desktop was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your desktop did not answer in time when Trigoza asked for a picture of the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your desktop has no screenshot service (the desktop portal) that Trigoza could ask for a picture of the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your desktop saves every screenshot in your Pictures folder first, and there is no such folder (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigoza could not take a picture of your desktop: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNOME keeps this answer for all programs that are not sandboxed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your desktop may ask you to allow screenshots for Trigoza in its privacy settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If your desktop showed a question, answer it before the next fight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-gnome.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-kde.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install xdg-desktop-portal with the portal of your desktop (for example xdg-desktop-portal-wlr).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create the folder %1, and the next fight shows your desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fight was shown on a plain background.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At the start of every fight Trigoza freezes your desktop and puts the enemy on it, so it needs a picture of your screen.

Your desktop will now ask whether programs may take screenshots. Please allow it; otherwise every fight is shown on a plain background.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask your desktop again now?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the fight history cannot be read or written to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A quick-draw reflex game on your own desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes every fight of the history as CSV to &lt;path&gt; (- for standard output) and exits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Difficulty</name>
    <message>
        <source>Beginner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FightReplay</name>
    <message>
        <source>This fight cannot be replayed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a topic line must read &quot;=== number title ===&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the topic line has no topic number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the topic number &quot;%1&quot; is not a whole number from 1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic %1 has no title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic %1 appears a second time; the first is on line %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds no topics (a topic starts with a line such as &quot;=== 1 Sound effects ===&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be read (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is too large for a help file (%1 bytes).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help is not available. The help file
%1
cannot be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigoza Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Trigoza Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search the help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>The fight history %1 cannot be read, and it could not be renamed to start a new one. Fights are not being recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fight history could not be read. It was kept as %1, and a new history was started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fight Now!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Timed Fight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Best Times...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replay Last Fight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Difficulty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Trigoza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Beginner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Intermediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Trigoza Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sound effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unlimited armor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Blood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sc&amp;ramble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;nimation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sm&amp;ooth mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fas&amp;t mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom &amp;delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplayNumbers</name>
    <message>
        <source>Won</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cowardice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aim: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miss %1: %2 px from the hit box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The enemy had %1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You were %1 late</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hit box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Unlimited</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n bullet(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Time: %1 milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bullets used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>won</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cowardice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 100 fights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Difficulty:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fights:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Won:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Win rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Median of the last 10:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Median:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10th percentile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90th percentile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Won fights: time and running median of 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running median</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Won fight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rece&amp;nt fights:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No fights yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No fights match this filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No won fights to chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2%3 against all)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms, from the left edge of each %1 ms bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fight history could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history could not be exported to %1.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all %1 recorded fights? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fight history could not be cleared.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>The fastest finger I&apos;ve ever seen!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are fast!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rather good.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not too bad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyone can do it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are one pathetic loser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t even think about it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maybe next time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rest in peace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is cowardice.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>The theme value &quot;%1&quot; = &quot;%2&quot; cannot be used; the default &quot;%3&quot; is used instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme file &quot;%1&quot; is missing or cannot be used, so the game cannot start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
