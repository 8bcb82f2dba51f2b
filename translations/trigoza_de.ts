<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Trigoza</source>
        <translation>Über Trigoza</translation>
    </message>
    <message>
        <source>Version %1
%2
%3</source>
        <translation>Version %1
%2
%3</translation>
    </message>
    <message>
        <source>© 2026 Trigoza developers</source>
        <translation>© 2026 die Trigoza-Entwickler</translation>
    </message>
    <message>
        <source>Free to play and share.</source>
        <translation>Kostenlos spielen und weitergeben.</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Website: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-Mail: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AppDialogs</name>
    <message>
        <source>Open Fight</source>
        <translation>Kampf öffnen</translation>
    </message>
    <message>
        <source>Trigoza fights (*.trigoza)</source>
        <translation>Trigoza-Kämpfe (*.trigoza)</translation>
    </message>
</context>
<context>
    <name>BestTimes</name>
    <message>
        <source>Anonymous</source>
        <translation>Anonym</translation>
    </message>
    <message>
        <source>Best Times</source>
        <translation>Bestzeiten</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>Herzlichen Glückwunsch!</translation>
    </message>
    <message>
        <source>You have achived a high score! Please type your name:</source>
        <translation>Du hast eine neue Bestzeit erzielt! Bitte gib deinen Namen ein:</translation>
    </message>
</context>
<context>
    <name>BestTimesDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Reset Scores</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Reset Scores</source>
        <translation>Bestzeiten zurücksetzen</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all high scores?</source>
        <translation>Möchtest du wirklich alle Bestzeiten löschen?</translation>
    </message>
    <message>
        <source>These times are not saved yet: the game keeps them while it runs and saves them as soon as it can.</source>
        <translation>Diese Zeiten sind noch nicht gespeichert: Das Spiel behält sie, solange es läuft, und speichert sie, sobald es kann.</translation>
    </message>
</context>
<context>
    <name>CaptureAdvice</name>
    <message>
        <source>Your desktop did not allow Trigoza to take a picture of the screen.</source>
        <translation>Dein Desktop hat Trigoza nicht erlaubt, ein Bild des Bildschirms aufzunehmen.</translation>
    </message>
    <message>
        <source>The picture of your desktop was cancelled.</source>
        <translation>Die Aufnahme deines Desktops wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Your desktop did not answer in time when Trigoza asked for a picture of the screen.</source>
        <translation>Dein Desktop hat nicht rechtzeitig geantwortet, als Trigoza ein Bild des Bildschirms angefordert hat.</translation>
    </message>
    <message>
        <source>Your desktop has no screenshot service (the desktop portal) that Trigoza could ask for a picture of the screen.</source>
        <translation>Dein Desktop hat keinen Bildschirmfoto-Dienst (das Desktop-Portal), bei dem Trigoza ein Bild des Bildschirms anfordern könnte.</translation>
    </message>
    <message>
        <source>Your desktop saves every screenshot in your Pictures folder first, and there is no such folder (%1).</source>
        <translation>Dein Desktop speichert jedes Bildschirmfoto zuerst in deinem Bilder-Ordner, und diesen Ordner gibt es nicht (%1).</translation>
    </message>
    <message>
        <source>Trigoza could not take a picture of your desktop: %1.</source>
        <translation>Trigoza konnte kein Bild deines Desktops aufnehmen: %1.</translation>
    </message>
    <message>
        <source>GNOME keeps this answer for all programs that are not sandboxed.</source>
        <translation>GNOME merkt sich diese Antwort für alle Programme, die nicht in einer Sandbox laufen.</translation>
    </message>
    <message>
        <source>Your desktop may ask you to allow screenshots for Trigoza in its privacy settings.</source>
        <translation>In den Datenschutzeinstellungen deines Desktops kannst du Trigoza Bildschirmfotos erlauben.</translation>
    </message>
    <message>
        <source>If your desktop showed a question, answer it before the next fight.</source>
        <translation>Falls dein Desktop eine Frage angezeigt hat, beantworte sie vor dem nächsten Kampf.</translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-gnome.</source>
        <translation>Installiere die Pakete xdg-desktop-portal und xdg-desktop-portal-gnome.</translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-kde.</source>
        <translation>Installiere die Pakete xdg-desktop-portal und xdg-desktop-portal-kde.</translation>
    </message>
    <message>
        <source>Install xdg-desktop-portal with the portal of your desktop (for example xdg-desktop-portal-wlr).</source>
        <translation>Installiere xdg-desktop-portal mit dem Portal deines Desktops (zum Beispiel xdg-desktop-portal-wlr).</translation>
    </message>
    <message>
        <source>Create the folder %1, and the next fight shows your desktop.</source>
        <translation>Lege den Ordner %1 an, dann zeigt der nächste Kampf deinen Desktop.</translation>
    </message>
    <message>
        <source>The fight was shown on a plain background.</source>
        <translation>Der Kampf wurde auf einem schlichten Hintergrund gezeigt.</translation>
    </message>
    <message>
        <source>At the start of every fight Trigoza freezes your desktop and puts the enemy on it, so it needs a picture of your screen.

Your desktop will now ask whether programs may take screenshots. Please allow it; otherwise every fight is shown on a plain background.</source>
        <translation>Zu Beginn jedes Kampfs friert Trigoza deinen Desktop ein und stellt den Gegner darauf, deshalb braucht es ein Bild deines Bildschirms.

Dein Desktop fragt nun, ob Programme Bildschirmfotos aufnehmen dürfen. Bitte erlaube es, sonst wird jeder Kampf auf einem schlichten Hintergrund gezeigt.</translation>
    </message>
    <message>
        <source>Ask your desktop again now?</source>
        <translation>Deinen Desktop jetzt noch einmal fragen?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>kann %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>the fight history cannot be read or written to %1</source>
        <translation>die Kampfchronik kann nicht gelesen oder nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>A quick-draw reflex game on your own desktop.</source>
        <translation>Ein Reaktionsspiel im Schnellziehen auf deinem eigenen Desktop.</translation>
    </message>
    <message>
        <source>Writes every fight of the history as CSV to &lt;path&gt; (- for standard output) and exits.</source>
        <translation>Schreibt jeden Kampf der Chronik als CSV nach &lt;Pfad&gt; (- für die Standardausgabe) und beendet sich.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for more information.</source>
        <translation>Mit „%1 --help“ erfährst du mehr.</translation>
    </message>
    <message>
        <source>Starts the game with its window hidden in the system tray, or minimized where there is no tray.</source>
        <translation>Startet das Spiel mit seinem Fenster im Infobereich versteckt, oder minimiert, wo es keinen Infobereich gibt.</translation>
    </message>
    <message>
        <source>Saves the last fight that has a replay as a fight file at &lt;path&gt;, without your name, and exits.</source>
        <translation>Speichert den letzten Kampf mit Wiederholung als Kampfdatei unter &lt;Pfad&gt;, ohne deinen Namen, und beendet sich.</translation>
    </message>
    <message>
        <source>A fight file or a trigoza: link to watch in the game.</source>
        <translation>Eine Kampfdatei oder ein trigoza:-Link, der im Spiel angesehen wird.</translation>
    </message>
    <message>
        <source>the fight history holds no fight with a replay</source>
        <translation>die Chronik enthält keinen Kampf mit Wiederholung</translation>
    </message>
</context>
<context>
    <name>ComparisonNumbers</name>
    <message>
        <source>Your challenge</source>
        <translation>Deine Herausforderung</translation>
    </message>
    <message>
        <source>The challenged fight</source>
        <translation>Der herausgeforderte Kampf</translation>
    </message>
</context>
<context>
    <name>Difficulty</name>
    <message>
        <source>Beginner</source>
        <translation>Anfänger</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Fortgeschrittener</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>DuelComparison</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>%1 late</source>
        <translation>%1 zu spät</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation>Reaktionszeit</translation>
    </message>
    <message>
        <source>Aim</source>
        <translation>Zielen</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Abdrücken</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>Fehlschüsse</translation>
    </message>
    <message>
        <source>Time left or late</source>
        <translation>Zeit übrig oder zu spät</translation>
    </message>
    <message>
        <source>A tie: both hit the enemy in %1</source>
        <translation>Unentschieden: beide trafen den Gegner in %1</translation>
    </message>
    <message>
        <source>You won the challenge by %1</source>
        <translation>Du hast die Herausforderung mit %1 Vorsprung gewonnen</translation>
    </message>
    <message>
        <source>The challenged fight won by %1</source>
        <translation>Der herausgeforderte Kampf hat mit %1 Vorsprung gewonnen</translation>
    </message>
    <message>
        <source>You won the challenge: only you hit the enemy</source>
        <translation>Du hast die Herausforderung gewonnen: nur du hast den Gegner getroffen</translation>
    </message>
    <message>
        <source>The challenged fight won: only it hit the enemy</source>
        <translation>Der herausgeforderte Kampf hat gewonnen: nur in ihm wurde der Gegner getroffen</translation>
    </message>
    <message>
        <source>Neither duel hit the enemy</source>
        <translation>In keinem der beiden Duelle wurde der Gegner getroffen</translation>
    </message>
</context>
<context>
    <name>FightFile</name>
    <message>
        <source>This fight file cannot be read.</source>
        <translation>Diese Kampfdatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This is not a fight of Trigoza, or it is damaged.</source>
        <translation>Das ist kein Kampf von Trigoza, oder er ist beschädigt.</translation>
    </message>
    <message>
        <source>This fight is incomplete: its end is missing.</source>
        <translation>Dieser Kampf ist unvollständig: sein Ende fehlt.</translation>
    </message>
    <message>
        <source>This fight is too large to be one of Trigoza.</source>
        <translation>Dieser Kampf ist zu groß für einen Kampf von Trigoza.</translation>
    </message>
    <message>
        <source>This fight comes from a newer version of Trigoza. Update the game to watch it.</source>
        <translation>Dieser Kampf stammt aus einer neueren Version von Trigoza. Aktualisiere das Spiel, um ihn anzusehen.</translation>
    </message>
    <message>
        <source>This fight was fought against another theme: its enemy or hit box differs from yours.</source>
        <translation>Dieser Kampf wurde mit einem anderen Thema gefochten: sein Gegner oder seine Trefferzone unterscheidet sich von deinen.</translation>
    </message>
    <message>
        <source>This fight does not run again to the outcome it states, so it cannot be watched.</source>
        <translation>Dieser Kampf läuft nicht wieder zu dem Ausgang, den er angibt, und kann daher nicht angesehen werden.</translation>
    </message>
</context>
<context>
    <name>FightReplay</name>
    <message>
        <source>This fight cannot be replayed.</source>
        <translation>Für diesen Kampf gibt es keine Wiederholung.</translation>
    </message>
</context>
<context>
    <name>FightSending</name>
    <message>
        <source>Send a Fight</source>
        <translation>Kampf senden</translation>
    </message>
    <message>
        <source>The fight holds your moves and times, never a picture of your desktop. It goes out with your name only if you tick the box.</source>
        <translation>Der Kampf enthält deine Bewegungen und Zeiten, nie ein Bild deines Desktops. Dein Name geht nur mit, wenn du das Kästchen ankreuzt.</translation>
    </message>
    <message>
        <source>&amp;Include my name:</source>
        <translation>Meinen &amp;Namen mitsenden:</translation>
    </message>
    <message>
        <source>Save Fight As</source>
        <translation>Kampf speichern unter</translation>
    </message>
    <message>
        <source>Trigoza fights (*.trigoza)</source>
        <translation>Trigoza-Kämpfe (*.trigoza)</translation>
    </message>
    <message>
        <source>The fight was not saved to %1.</source>
        <translation>Der Kampf wurde nicht in %1 gespeichert.</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>a topic line must read &quot;=== number title ===&quot;.</source>
        <translation>eine Themenzeile muss „=== Nummer Titel ===“ lauten.</translation>
    </message>
    <message>
        <source>the topic line has no topic number.</source>
        <translation>die Themenzeile hat keine Themennummer.</translation>
    </message>
    <message>
        <source>the topic number &quot;%1&quot; is not a whole number from 1 to %2.</source>
        <translation>die Themennummer „%1“ ist keine ganze Zahl von 1 bis %2.</translation>
    </message>
    <message>
        <source>topic %1 has no title.</source>
        <translation>Thema %1 hat keinen Titel.</translation>
    </message>
    <message>
        <source>topic %1 appears a second time; the first is on line %2.</source>
        <translation>Thema %1 kommt ein zweites Mal vor; das erste steht in Zeile %2.</translation>
    </message>
    <message>
        <source>the file holds no topics (a topic starts with a line such as &quot;=== 1 Sound effects ===&quot;).</source>
        <translation>die Datei enthält keine Themen (ein Thema beginnt mit einer Zeile wie „=== 1 Soundeffekte ===“).</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>the file cannot be read (%1).</source>
        <translation>die Datei kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>the file is too large for a help file (%1 bytes).</source>
        <translation>die Datei ist zu groß für eine Hilfedatei (%1 Bytes).</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation>Die Hilfedatei %1 enthält kein Thema %2.</translation>
    </message>
    <message>
        <source>Help is not available. The help file
%1
cannot be used: %2</source>
        <translation>Die Hilfe ist nicht verfügbar. Die Hilfedatei
%1
kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Trigoza Help</source>
        <translation>Trigoza-Hilfe</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Trigoza Help</source>
        <translation>Trigoza-Hilfe</translation>
    </message>
    <message>
        <source>Search the help</source>
        <translation>Hilfe durchsuchen</translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>The fight history %1 cannot be read, and it could not be renamed to start a new one. Fights are not being recorded.</source>
        <translation>Die Kampfchronik %1 kann nicht gelesen werden und ließ sich nicht umbenennen, um eine neue anzulegen. Kämpfe werden nicht aufgezeichnet.</translation>
    </message>
    <message>
        <source>The fight history could not be read. It was kept as %1, and a new history was started.</source>
        <translation>Die Kampfchronik konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt, und eine neue Chronik wurde angelegt.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;Fight Now!</source>
        <translation>&amp;Jetzt kämpfen!</translation>
    </message>
    <message>
        <source>&amp;Timed Fight</source>
        <translation>&amp;Zeitgesteuerter Kampf</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;Best Times...</source>
        <translation>&amp;Bestzeiten...</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>S&amp;tatistik...</translation>
    </message>
    <message>
        <source>&amp;Replay Last Fight</source>
        <translation>&amp;Wiederholung des letzten Kampfs</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Difficulty</source>
        <translation>S&amp;chwierigkeit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Trigoza</source>
        <translation>Ü&amp;ber Trigoza</translation>
    </message>
    <message>
        <source>&amp;Beginner</source>
        <translation>&amp;Anfänger</translation>
    </message>
    <message>
        <source>&amp;Intermediate</source>
        <translation>&amp;Fortgeschrittener</translation>
    </message>
    <message>
        <source>&amp;Expert</source>
        <translation>&amp;Experte</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>Ben&amp;utzerdefiniert</translation>
    </message>
    <message>
        <source>O&amp;pen Fight...</source>
        <translation>Kampf ö&amp;ffnen...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Trigoza Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Sound effects</source>
        <translation>&amp;Soundeffekte</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>&amp;Meldungen</translation>
    </message>
    <message>
        <source>Appearence</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>&amp;Unlimited armor</source>
        <translation>&amp;Endlose Munition</translation>
    </message>
    <message>
        <source>&amp;Aim</source>
        <translation>&amp;Zielhilfe</translation>
    </message>
    <message>
        <source>&amp;Clear screen</source>
        <translation>&amp;Leerer Bildschirm</translation>
    </message>
    <message>
        <source>&amp;Blood</source>
        <translation>&amp;Blut</translation>
    </message>
    <message>
        <source>Sc&amp;ramble</source>
        <translation>Ze&amp;rfließen</translation>
    </message>
    <message>
        <source>A&amp;nimation</source>
        <translation>A&amp;nimation</translation>
    </message>
    <message>
        <source>Sm&amp;ooth mode</source>
        <translation>&amp;Flüssig</translation>
    </message>
    <message>
        <source>Fas&amp;t mode</source>
        <translation>S&amp;chnell</translation>
    </message>
    <message>
        <source>Custom &amp;delay</source>
        <translation>Benutzerdefinierte &amp;Verzögerung</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Lang</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>&amp;Was ist das?</translation>
    </message>
    <message>
        <source>Timed Fight</source>
        <translation>Zeitgesteuerter Kampf</translation>
    </message>
    <message>
        <source>Not during &amp;full screen</source>
        <translation>Nicht bei Vollbil&amp;d</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Show in the system tra&amp;y</source>
        <translation>Im &amp;Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Start &amp;with the desktop</source>
        <translation>Mit dem Desktop s&amp;tarten</translation>
    </message>
</context>
<context>
    <name>ReceivedFight</name>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Replay — %1</source>
        <translation>Wiederholung — %1</translation>
    </message>
</context>
<context>
    <name>ReplayNumbers</name>
    <message>
        <source>Won</source>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Cowardice</source>
        <translation>Feigheit</translation>
    </message>
    <message>
        <source>Reaction time: %1</source>
        <translation>Reaktionszeit: %1</translation>
    </message>
    <message>
        <source>Aim: %1</source>
        <translation>Zielen: %1</translation>
    </message>
    <message>
        <source>Trigger: %1</source>
        <translation>Abdrücken: %1</translation>
    </message>
    <message>
        <source>Miss %1: %2 px from the hit box</source>
        <translation>Fehlschuss %1: %2 px neben der Trefferzone</translation>
    </message>
    <message>
        <source>The enemy had %1 left</source>
        <translation>Dem Gegner blieben noch %1</translation>
    </message>
    <message>
        <source>You were %1 late</source>
        <translation>Du warst %1 zu spät</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Replay</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Hit box</source>
        <translation>Trefferzone</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Duel This Enemy</source>
        <translation>&amp;Gegen diesen Gegner antreten</translation>
    </message>
    <message>
        <source>A fight on your desktop against this enemy, in the same place, with this fight&apos;s pace</source>
        <translation>Ein Kampf auf deinem Desktop gegen diesen Gegner, an derselben Stelle, im Tempo dieses Kampfs</translation>
    </message>
    <message>
        <source>Save Fight &amp;As...</source>
        <translation>Kampf speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Copy Fight Lin&amp;k</source>
        <translation>Kampf-Link k&amp;opieren</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message numerus="yes">
        <source>%n bullet(s)</source>
        <translation>
            <numerusform>%n Kugel</numerusform>
            <numerusform>%n Kugeln</numerusform>
        </translation>
    </message>
    <message>
        <source>Time: %1 milliseconds</source>
        <translation>Zeit: %1 Millisekunden</translation>
    </message>
    <message>
        <source>Bullets used: %1</source>
        <translation>Verbrauchte Kugeln: %1</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>SaveFailures</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The folder is read-only.</source>
        <translation>Der Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Your best time was not saved in %1. The game keeps it while it runs and saves it as soon as it can.</source>
        <translation>Deine Bestzeit wurde nicht in %1 gespeichert. Das Spiel behält sie, solange es läuft, und speichert sie, sobald es kann.</translation>
    </message>
    <message>
        <source>The settings were not saved in %1.</source>
        <translation>Die Einstellungen wurden nicht in %1 gespeichert.</translation>
    </message>
    <message>
        <source>This fight was not added to the history in %1.</source>
        <translation>Dieser Kampf wurde nicht in die Kampfchronik %1 aufgenommen.</translation>
    </message>
    <message>
        <source>Trigoza could not be set to start with the desktop in %1.</source>
        <translation>Trigoza konnte nicht so eingerichtet werden, dass es mit dem Desktop startet, in %1.</translation>
    </message>
    <message>
        <source>Trigoza could not be kept from starting with the desktop: its entry in %1 could not be removed.</source>
        <translation>Trigoza startet weiter mit dem Desktop: Sein Eintrag in %1 konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>won</source>
        <translation>gewonnen</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>verloren</translation>
    </message>
    <message>
        <source>cowardice</source>
        <translation>geflohen</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Zeiten</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Last 100 fights</source>
        <translation>Letzte 100 Kämpfe</translation>
    </message>
    <message>
        <source>&amp;Difficulty:</source>
        <translation>&amp;Schwierigkeit:</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>Fights:</source>
        <translation>Kämpfe:</translation>
    </message>
    <message>
        <source>Won:</source>
        <translation>Gewonnen:</translation>
    </message>
    <message>
        <source>Lost:</source>
        <translation>Verloren:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Geflohen:</translation>
    </message>
    <message>
        <source>Win rate:</source>
        <translation>Siegquote:</translation>
    </message>
    <message>
        <source>Median of the last 10:</source>
        <translation>Median der letzten 10:</translation>
    </message>
    <message>
        <source>Best:</source>
        <translation>Beste Zeit:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Median:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Mittelwert:</translation>
    </message>
    <message>
        <source>10th percentile:</source>
        <translation>10. Perzentil:</translation>
    </message>
    <message>
        <source>90th percentile:</source>
        <translation>90. Perzentil:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Standardabweichung:</translation>
    </message>
    <message>
        <source>Won fights: time and running median of 10</source>
        <translation>Gewonnene Kämpfe: Zeit und gleitender Median über 10</translation>
    </message>
    <message>
        <source>Running median</source>
        <translation>Gleitender Median</translation>
    </message>
    <message>
        <source>Won fight</source>
        <translation>Gewonnener Kampf</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Verteilung</translation>
    </message>
    <message>
        <source>Fights</source>
        <translation>Kämpfe</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV &amp;exportieren...</translation>
    </message>
    <message>
        <source>C&amp;lear History...</source>
        <translation>Chronik &amp;löschen...</translation>
    </message>
    <message>
        <source>Rece&amp;nt fights:</source>
        <translation>Letzte &amp;Kämpfe:</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>&amp;Wiederholung</translation>
    </message>
    <message>
        <source>No fights yet.</source>
        <translation>Noch keine Kämpfe.</translation>
    </message>
    <message>
        <source>No fights match this filter.</source>
        <translation>Kein Kampf passt zu diesem Filter.</translation>
    </message>
    <message>
        <source>No won fights to chart.</source>
        <translation>Keine gewonnenen Kämpfe für das Diagramm.</translation>
    </message>
    <message>
        <source>%1 (%2%3 against all)</source>
        <translation>%1 (%2%3 gegenüber allen)</translation>
    </message>
    <message>
        <source>ms, from the left edge of each %1 ms bin</source>
        <translation>ms, ab dem linken Rand jeder %1-ms-Klasse</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The fight history could not be read.</source>
        <translation>Die Kampfchronik konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The history could not be exported to %1.

%2</source>
        <translation>Die Chronik konnte nicht nach %1 exportiert werden.

%2</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Chronik löschen</translation>
    </message>
    <message>
        <source>Delete all %1 recorded fights? This cannot be undone.</source>
        <translation>Alle %1 gespeicherten Kämpfe löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>The fight history could not be cleared.</source>
        <translation>Die Kampfchronik konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>All</source>
        <comment>every difficulty</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>All</source>
        <comment>the whole history</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>%1, challenge</source>
        <translation>%1, Herausforderung</translation>
    </message>
    <message>
        <source>Save Fight &amp;As...</source>
        <translation>Kampf speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Copy Fight Lin&amp;k</source>
        <translation>Kampf-Link k&amp;opieren</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>The fastest finger I&apos;ve ever seen!</source>
        <translation>Der schnellste Finger, den ich je gesehen habe!</translation>
    </message>
    <message>
        <source>You are fast!</source>
        <translation>Du bist schnell!</translation>
    </message>
    <message>
        <source>Rather good.</source>
        <translation>Ziemlich gut.</translation>
    </message>
    <message>
        <source>Not too bad.</source>
        <translation>Nicht übel.</translation>
    </message>
    <message>
        <source>Everyone can do it.</source>
        <translation>Das kann jeder.</translation>
    </message>
    <message>
        <source>You are one pathetic loser.</source>
        <translation>Du bist ein erbärmlicher Verlierer.</translation>
    </message>
    <message>
        <source>Don&apos;t even think about it.</source>
        <translation>Denk nicht mal dran.</translation>
    </message>
    <message>
        <source>Maybe next time.</source>
        <translation>Vielleicht beim nächsten Mal.</translation>
    </message>
    <message>
        <source>Rest in peace.</source>
        <translation>Ruhe in Frieden.</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Versuch&apos;s noch mal.</translation>
    </message>
    <message>
        <source>This is cowardice.</source>
        <translation>Das ist Feigheit.</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>The theme value &quot;%1&quot; = &quot;%2&quot; cannot be used; the default &quot;%3&quot; is used instead.</source>
        <translation>Der Designwert „%1“ = „%2“ ist unbrauchbar; stattdessen wird der Standardwert „%3“ verwendet.</translation>
    </message>
    <message>
        <source>The theme file &quot;%1&quot; is missing or cannot be used, so the game cannot start.</source>
        <translation>Die Designdatei „%1“ fehlt oder ist unbrauchbar, daher kann das Spiel nicht starten.</translation>
    </message>
</context>
<context>
    <name>TimedFightHold</name>
    <message>
        <source>held: screen locked</source>
        <translation>angehalten: Bildschirm gesperrt</translation>
    </message>
    <message>
        <source>held: the computer sleeps</source>
        <translation>angehalten: der Rechner schläft</translation>
    </message>
    <message>
        <source>held: you are away</source>
        <translation>angehalten: du bist abwesend</translation>
    </message>
    <message>
        <source>held for an hour</source>
        <translation>für eine Stunde angehalten</translation>
    </message>
    <message>
        <source>held: a full-screen program</source>
        <translation>angehalten: ein Programm im Vollbild</translation>
    </message>
    <message>
        <source>held: the screen is shared</source>
        <translation>angehalten: der Bildschirm wird geteilt</translation>
    </message>
    <message>
        <source>held: Do Not Disturb</source>
        <translation>angehalten: Nicht stören</translation>
    </message>
    <message>
        <source>Timed Fight: off</source>
        <translation>Zeitgesteuerter Kampf: aus</translation>
    </message>
    <message>
        <source>Timed Fight: %1</source>
        <translation>Zeitgesteuerter Kampf: %1</translation>
    </message>
    <message>
        <source>Timed Fight: on</source>
        <translation>Zeitgesteuerter Kampf: an</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>&amp;Hold Timed Fight for 1 hour</source>
        <translation>Zeitgesteuerten Kampf 1 Stunde Zeitgesteuerter Kampf 1 Stunde &amp;anhaltenamp;anhalten</translation>
    </message>
    <message>
        <source>&amp;Show Window</source>
        <translation>Fenster an&amp;zeigen</translation>
    </message>
    <message>
        <source>Hi&amp;de Window</source>
        <translation>Fenster &amp;verbergen</translation>
    </message>
</context>
</TS>
