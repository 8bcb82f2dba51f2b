<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Trigoza</source>
        <translation>À propos de Trigoza</translation>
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
        <translation>© 2026 Les développeurs de Trigoza</translation>
    </message>
    <message>
        <source>Free to play and share.</source>
        <translation>Gratuit, à jouer et à partager librement.</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Site web&#xa0;: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>Courriel&#xa0;: </translation>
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
        <translation>Ouvrir un combat</translation>
    </message>
    <message>
        <source>Trigoza fights (*.trigoza)</source>
        <translation>Combats Trigoza (*.trigoza)</translation>
    </message>
</context>
<context>
    <name>BestTimes</name>
    <message>
        <source>Anonymous</source>
        <translation>Anonyme</translation>
    </message>
    <message>
        <source>Best Times</source>
        <translation>Meilleurs temps</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>Félicitations</translation>
    </message>
    <message>
        <source>You have achived a high score! Please type your name:</source>
        <translation>Vous avez établi un record&#xa0;! Veuillez saisir votre nom&#xa0;:</translation>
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
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Reset Scores</source>
        <translation>Réinitialiser les scores</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all high scores?</source>
        <translation>Voulez-vous vraiment effacer tous les records&#xa0;?</translation>
    </message>
    <message>
        <source>These times are not saved yet: the game keeps them while it runs and saves them as soon as it can.</source>
        <translation>Ces temps ne sont pas encore enregistrés : le jeu les garde tant qu&apos;il tourne et les enregistre dès qu&apos;il le peut.</translation>
    </message>
</context>
<context>
    <name>CaptureAdvice</name>
    <message>
        <source>Your desktop did not allow Trigoza to take a picture of the screen.</source>
        <translation>Votre bureau n&apos;a pas autorisé Trigoza à prendre une capture de l&apos;écran.</translation>
    </message>
    <message>
        <source>The picture of your desktop was cancelled.</source>
        <translation>La capture de votre bureau a été annulée.</translation>
    </message>
    <message>
        <source>Your desktop did not answer in time when Trigoza asked for a picture of the screen.</source>
        <translation>Votre bureau n&apos;a pas répondu à temps quand Trigoza a demandé une capture de l&apos;écran.</translation>
    </message>
    <message>
        <source>Your desktop has no screenshot service (the desktop portal) that Trigoza could ask for a picture of the screen.</source>
        <translation>Votre bureau n&apos;a aucun service de capture d&apos;écran (le portail de bureau) auquel Trigoza pourrait demander une capture de l&apos;écran.</translation>
    </message>
    <message>
        <source>Your desktop saves every screenshot in your Pictures folder first, and there is no such folder (%1).</source>
        <translation>Votre bureau enregistre d&apos;abord chaque capture d&apos;écran dans votre dossier Images, et ce dossier n&apos;existe pas (%1).</translation>
    </message>
    <message>
        <source>Trigoza could not take a picture of your desktop: %1.</source>
        <translation>Trigoza n&apos;a pas pu prendre de capture de votre bureau&#xa0;: %1.</translation>
    </message>
    <message>
        <source>GNOME keeps this answer for all programs that are not sandboxed.</source>
        <translation>GNOME applique cette réponse à tous les programmes qui ne sont pas isolés dans un bac à sable.</translation>
    </message>
    <message>
        <source>Your desktop may ask you to allow screenshots for Trigoza in its privacy settings.</source>
        <translation>Votre bureau vous demandera peut-être d&apos;autoriser les captures d&apos;écran pour Trigoza dans ses paramètres de confidentialité.</translation>
    </message>
    <message>
        <source>If your desktop showed a question, answer it before the next fight.</source>
        <translation>Si votre bureau a affiché une question, répondez-y avant le prochain combat.</translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-gnome.</source>
        <translation>Installez les paquets xdg-desktop-portal et xdg-desktop-portal-gnome.</translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-kde.</source>
        <translation>Installez les paquets xdg-desktop-portal et xdg-desktop-portal-kde.</translation>
    </message>
    <message>
        <source>Install xdg-desktop-portal with the portal of your desktop (for example xdg-desktop-portal-wlr).</source>
        <translation>Installez xdg-desktop-portal avec le portail de votre bureau (par exemple xdg-desktop-portal-wlr).</translation>
    </message>
    <message>
        <source>Create the folder %1, and the next fight shows your desktop.</source>
        <translation>Créez le dossier %1&#xa0;: le prochain combat affichera votre bureau.</translation>
    </message>
    <message>
        <source>The fight was shown on a plain background.</source>
        <translation>Le combat a été affiché sur un fond uni.</translation>
    </message>
    <message>
        <source>At the start of every fight Trigoza freezes your desktop and puts the enemy on it, so it needs a picture of your screen.

Your desktop will now ask whether programs may take screenshots. Please allow it; otherwise every fight is shown on a plain background.</source>
        <translation>Au début de chaque combat, Trigoza fige votre bureau et y place l&apos;ennemi&#xa0;: il lui faut donc une capture de votre écran.

Votre bureau va maintenant demander si les programmes peuvent prendre des captures d&apos;écran. Veuillez l&apos;autoriser&#xa0;; sinon, chaque combat s&apos;affichera sur un fond uni.</translation>
    </message>
    <message>
        <source>Ask your desktop again now?</source>
        <translation>Redemander à votre bureau maintenant&#xa0;?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the fight history cannot be read or written to %1</source>
        <translation>impossible de lire l&apos;historique des combats ou de l&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>A quick-draw reflex game on your own desktop.</source>
        <translation>Un jeu de réflexes et de vitesse au revolver, sur votre propre bureau.</translation>
    </message>
    <message>
        <source>Writes every fight of the history as CSV to &lt;path&gt; (- for standard output) and exits.</source>
        <translation>Écrit tous les combats de l&apos;historique au format CSV dans &lt;chemin&gt; (- pour la sortie standard), puis quitte.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>chemin</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for more information.</source>
        <translation>Essayez « %1 --help » pour en savoir plus.</translation>
    </message>
    <message>
        <source>Starts the game with its window hidden in the system tray, or minimized where there is no tray.</source>
        <translation>Démarre le jeu avec sa fenêtre cachée dans la zone de notification, ou réduite là où il n&apos;y en a pas.</translation>
    </message>
    <message>
        <source>Saves the last fight that has a replay as a fight file at &lt;path&gt;, without your name, and exits.</source>
        <translation>Enregistre le dernier combat qui a une rediffusion comme fichier de combat dans &lt;chemin&gt;, sans votre nom, puis quitte.</translation>
    </message>
    <message>
        <source>A fight file or a trigoza: link to watch in the game.</source>
        <translation>Un fichier de combat ou un lien trigoza:&#xa0;à regarder dans le jeu.</translation>
    </message>
    <message>
        <source>the fight history holds no fight with a replay</source>
        <translation>l&apos;historique ne contient aucun combat avec rediffusion</translation>
    </message>
</context>
<context>
    <name>ComparisonNumbers</name>
    <message>
        <source>Your challenge</source>
        <translation>Votre défi</translation>
    </message>
    <message>
        <source>The challenged fight</source>
        <translation>Le combat défié</translation>
    </message>
</context>
<context>
    <name>Difficulty</name>
    <message>
        <source>Beginner</source>
        <translation>Débutant</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermédiaire</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
</context>
<context>
    <name>DuelComparison</name>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 de marge</translation>
    </message>
    <message>
        <source>%1 late</source>
        <translation>%1 de retard</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation>Temps de réaction</translation>
    </message>
    <message>
        <source>Aim</source>
        <translation>Visée</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Gâchette</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>Tirs manqués</translation>
    </message>
    <message>
        <source>Time left or late</source>
        <translation>Marge ou retard</translation>
    </message>
    <message>
        <source>A tie: both hit the enemy in %1</source>
        <translation>Égalité&#xa0;: tous deux ont touché l&apos;ennemi en %1</translation>
    </message>
    <message>
        <source>You won the challenge by %1</source>
        <translation>Vous avez gagné le défi de %1</translation>
    </message>
    <message>
        <source>The challenged fight won by %1</source>
        <translation>Le combat défié a gagné de %1</translation>
    </message>
    <message>
        <source>You won the challenge: only you hit the enemy</source>
        <translation>Vous avez gagné le défi&#xa0;: vous seul avez touché l&apos;ennemi</translation>
    </message>
    <message>
        <source>The challenged fight won: only it hit the enemy</source>
        <translation>Le combat défié a gagné&#xa0;: lui seul a touché l&apos;ennemi</translation>
    </message>
    <message>
        <source>Neither duel hit the enemy</source>
        <translation>Aucun des deux duels n&apos;a touché l&apos;ennemi</translation>
    </message>
</context>
<context>
    <name>FightFile</name>
    <message>
        <source>This fight file cannot be read.</source>
        <translation>Ce fichier de combat ne peut pas être lu.</translation>
    </message>
    <message>
        <source>This is not a fight of Trigoza, or it is damaged.</source>
        <translation>Ce n&apos;est pas un combat de Trigoza, ou il est endommagé.</translation>
    </message>
    <message>
        <source>This fight is incomplete: its end is missing.</source>
        <translation>Ce combat est incomplet&#xa0;: sa fin manque.</translation>
    </message>
    <message>
        <source>This fight is too large to be one of Trigoza.</source>
        <translation>Ce combat est trop grand pour être un combat de Trigoza.</translation>
    </message>
    <message>
        <source>This fight comes from a newer version of Trigoza. Update the game to watch it.</source>
        <translation>Ce combat vient d&apos;une version plus récente de Trigoza. Mettez le jeu à jour pour le regarder.</translation>
    </message>
    <message>
        <source>This fight was fought against another theme: its enemy or hit box differs from yours.</source>
        <translation>Ce combat a été livré avec un autre thème&#xa0;: son ennemi ou sa zone de tir diffère des vôtres.</translation>
    </message>
    <message>
        <source>This fight does not run again to the outcome it states, so it cannot be watched.</source>
        <translation>Rejoué, ce combat n&apos;aboutit pas au résultat qu&apos;il annonce&#xa0;: il ne peut donc pas être regardé.</translation>
    </message>
</context>
<context>
    <name>FightReplay</name>
    <message>
        <source>This fight cannot be replayed.</source>
        <translation>Ce combat ne peut pas être revu.</translation>
    </message>
</context>
<context>
    <name>FightSending</name>
    <message>
        <source>Send a Fight</source>
        <translation>Envoyer un combat</translation>
    </message>
    <message>
        <source>The fight holds your moves and times, never a picture of your desktop. It goes out with your name only if you tick the box.</source>
        <translation>Le combat contient vos mouvements et vos temps, jamais une image de votre bureau. Votre nom ne part avec lui que si vous cochez la case.</translation>
    </message>
    <message>
        <source>&amp;Include my name:</source>
        <translation>&amp;Inclure mon nom&#xa0;:</translation>
    </message>
    <message>
        <source>Save Fight As</source>
        <translation>Enregistrer le combat sous</translation>
    </message>
    <message>
        <source>Trigoza fights (*.trigoza)</source>
        <translation>Combats Trigoza (*.trigoza)</translation>
    </message>
    <message>
        <source>The fight was not saved to %1.</source>
        <translation>Le combat n&apos;a pas été enregistré dans %1.</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>a topic line must read &quot;=== number title ===&quot;.</source>
        <translation>une ligne de rubrique doit avoir la forme «&#xa0;=== numéro titre ===&#xa0;».</translation>
    </message>
    <message>
        <source>the topic line has no topic number.</source>
        <translation>la ligne de rubrique n&apos;a pas de numéro de rubrique.</translation>
    </message>
    <message>
        <source>the topic number &quot;%1&quot; is not a whole number from 1 to %2.</source>
        <translation>le numéro de rubrique «&#xa0;%1&#xa0;» n&apos;est pas un nombre entier de 1 à %2.</translation>
    </message>
    <message>
        <source>topic %1 has no title.</source>
        <translation>la rubrique %1 n&apos;a pas de titre.</translation>
    </message>
    <message>
        <source>topic %1 appears a second time; the first is on line %2.</source>
        <translation>la rubrique %1 apparaît une seconde fois&#xa0;; la première est à la ligne %2.</translation>
    </message>
    <message>
        <source>the file holds no topics (a topic starts with a line such as &quot;=== 1 Sound effects ===&quot;).</source>
        <translation>le fichier ne contient aucune rubrique (une rubrique commence par une ligne telle que «&#xa0;=== 1 Effets sonores ===&#xa0;»).</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>the file cannot be read (%1).</source>
        <translation>le fichier ne peut pas être lu (%1).</translation>
    </message>
    <message>
        <source>the file is too large for a help file (%1 bytes).</source>
        <translation>le fichier est trop volumineux pour un fichier d&apos;aide (%1 octets).</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation>Le fichier d&apos;aide %1 ne contient pas de rubrique %2.</translation>
    </message>
    <message>
        <source>Help is not available. The help file
%1
cannot be used: %2</source>
        <translation>L&apos;aide n&apos;est pas disponible. Le fichier d&apos;aide
%1
est inutilisable&#xa0;: %2</translation>
    </message>
    <message>
        <source>Trigoza Help</source>
        <translation>Aide de Trigoza</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Trigoza Help</source>
        <translation>Aide de Trigoza</translation>
    </message>
    <message>
        <source>Search the help</source>
        <translation>Rechercher dans l&apos;aide</translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>The fight history %1 cannot be read, and it could not be renamed to start a new one. Fights are not being recorded.</source>
        <translation>L&apos;historique des combats %1 est illisible et n&apos;a pas pu être renommé pour en commencer un nouveau. Les combats ne sont pas enregistrés.</translation>
    </message>
    <message>
        <source>The fight history could not be read. It was kept as %1, and a new history was started.</source>
        <translation>L&apos;historique des combats n&apos;a pas pu être lu. Il a été conservé sous le nom %1 et un nouvel historique a été commencé.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>&amp;Fight Now!</source>
        <translation>&amp;Au combat&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;Timed Fight</source>
        <translation>Combat &amp;minuté</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Best Times...</source>
        <translation>M&amp;eilleurs temps...</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Statistiques...</translation>
    </message>
    <message>
        <source>&amp;Replay Last Fight</source>
        <translation>&amp;Revoir le dernier combat</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Difficulty</source>
        <translation>&amp;Difficulté</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Rubriques d&apos;aide</translation>
    </message>
    <message>
        <source>&amp;About Trigoza</source>
        <translation>À &amp;propos de Trigoza</translation>
    </message>
    <message>
        <source>&amp;Beginner</source>
        <translation>&amp;Débutant</translation>
    </message>
    <message>
        <source>&amp;Intermediate</source>
        <translation>&amp;Intermédiaire</translation>
    </message>
    <message>
        <source>&amp;Expert</source>
        <translation>&amp;Expert</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>&amp;Personnalisé</translation>
    </message>
    <message>
        <source>O&amp;pen Fight...</source>
        <translation>Ou&amp;vrir un combat...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Trigoza Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Sound effects</source>
        <translation>&amp;Effets sonores</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>&amp;Messages</translation>
    </message>
    <message>
        <source>Appearence</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>&amp;Unlimited armor</source>
        <translation>M&amp;unitions illimitées</translation>
    </message>
    <message>
        <source>&amp;Aim</source>
        <translation>&amp;Réticule</translation>
    </message>
    <message>
        <source>&amp;Clear screen</source>
        <translation>É&amp;cran vierge</translation>
    </message>
    <message>
        <source>&amp;Blood</source>
        <translation>&amp;Sang</translation>
    </message>
    <message>
        <source>Sc&amp;ramble</source>
        <translation>&amp;Brouillage</translation>
    </message>
    <message>
        <source>A&amp;nimation</source>
        <translation>A&amp;nimation</translation>
    </message>
    <message>
        <source>Sm&amp;ooth mode</source>
        <translation>Mode &amp;fluide</translation>
    </message>
    <message>
        <source>Fas&amp;t mode</source>
        <translation>Mode ra&amp;pide</translation>
    </message>
    <message>
        <source>Custom &amp;delay</source>
        <translation>&amp;Délai personnalisé</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Court</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>&amp;Qu&apos;est-ce que c&apos;est&#xa0;?</translation>
    </message>
    <message>
        <source>Timed Fight</source>
        <translation>Combat minuté</translation>
    </message>
    <message>
        <source>Not during &amp;full screen</source>
        <translation>Pas en p&amp;lein écran</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Show in the system tra&amp;y</source>
        <translation>Afficher dans la zone de notifica&amp;tion</translation>
    </message>
    <message>
        <source>Start &amp;with the desktop</source>
        <translation>Démarrer a&amp;vec le bureau</translation>
    </message>
</context>
<context>
    <name>ReceivedFight</name>
    <message>
        <source>%1 ms</source>
        <translation>%1&#xa0;ms</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Revoir le combat</translation>
    </message>
    <message>
        <source>Replay — %1</source>
        <translation>Revoir le combat — %1</translation>
    </message>
</context>
<context>
    <name>ReplayNumbers</name>
    <message>
        <source>Won</source>
        <translation>Gagné</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Perdu</translation>
    </message>
    <message>
        <source>Cowardice</source>
        <translation>Lâcheté</translation>
    </message>
    <message>
        <source>Reaction time: %1</source>
        <translation>Temps de réaction&#xa0;: %1</translation>
    </message>
    <message>
        <source>Aim: %1</source>
        <translation>Visée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Trigger: %1</source>
        <translation>Gâchette&#xa0;: %1</translation>
    </message>
    <message>
        <source>Miss %1: %2 px from the hit box</source>
        <translation>Tir manqué %1&#xa0;: à %2 px de la zone de touche</translation>
    </message>
    <message>
        <source>The enemy had %1 left</source>
        <translation>Il restait %1 à l&apos;ennemi</translation>
    </message>
    <message>
        <source>You were %1 late</source>
        <translation>Vous aviez %1 de retard</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Replay</source>
        <translation>Revoir le combat</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Hit box</source>
        <translation>Zone de touche</translation>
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
        <translation>&amp;Affronter cet ennemi</translation>
    </message>
    <message>
        <source>A fight on your desktop against this enemy, in the same place, with this fight&apos;s pace</source>
        <translation>Un combat sur votre bureau contre cet ennemi, au même endroit, au rythme de ce combat</translation>
    </message>
    <message>
        <source>Save Fight &amp;As...</source>
        <translation>Enre&amp;gistrer le combat sous...</translation>
    </message>
    <message>
        <source>Copy Fight Lin&amp;k</source>
        <translation>Copier le &amp;lien du combat</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Unlimited</source>
        <translation>illimitées</translation>
    </message>
    <message numerus="yes">
        <source>%n bullet(s)</source>
        <translation>
            <numerusform>%n balle</numerusform>
            <numerusform>%n balles</numerusform>
        </translation>
    </message>
    <message>
        <source>Time: %1 milliseconds</source>
        <translation>Temps&#xa0;: %1 millisecondes</translation>
    </message>
    <message>
        <source>Bullets used: %1</source>
        <translation>Balles utilisées&#xa0;: %1</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
</context>
<context>
    <name>SaveFailures</name>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>The folder is read-only.</source>
        <translation>Le dossier est en lecture seule.</translation>
    </message>
    <message>
        <source>Your best time was not saved in %1. The game keeps it while it runs and saves it as soon as it can.</source>
        <translation>Votre meilleur temps n’a pas été enregistré dans %1. Le jeu le garde tant qu’il tourne et l’enregistre dès qu’il le peut.</translation>
    </message>
    <message>
        <source>The settings were not saved in %1.</source>
        <translation>Les paramètres n’ont pas été enregistrés dans %1.</translation>
    </message>
    <message>
        <source>This fight was not added to the history in %1.</source>
        <translation>Ce combat n’a pas été ajouté à l’historique dans %1.</translation>
    </message>
    <message>
        <source>Trigoza could not be set to start with the desktop in %1.</source>
        <translation>Trigoza n&apos;a pas pu être configuré pour démarrer avec le bureau dans %1.</translation>
    </message>
    <message>
        <source>Trigoza could not be kept from starting with the desktop: its entry in %1 could not be removed.</source>
        <translation>Trigoza démarrera toujours avec le bureau : son entrée dans %1 n&apos;a pas pu être supprimée.</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>won</source>
        <translation>gagné</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>perdu</translation>
    </message>
    <message>
        <source>cowardice</source>
        <translation>lâcheté</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Last 100 fights</source>
        <translation>100 derniers combats</translation>
    </message>
    <message>
        <source>&amp;Difficulty:</source>
        <translation>&amp;Difficulté&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Période&#xa0;:</translation>
    </message>
    <message>
        <source>Fights:</source>
        <translation>Combats&#xa0;:</translation>
    </message>
    <message>
        <source>Won:</source>
        <translation>Gagnés&#xa0;:</translation>
    </message>
    <message>
        <source>Lost:</source>
        <translation>Perdus&#xa0;:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Abandonnés&#xa0;:</translation>
    </message>
    <message>
        <source>Win rate:</source>
        <translation>Taux de victoire&#xa0;:</translation>
    </message>
    <message>
        <source>Median of the last 10:</source>
        <translation>Médiane des 10 derniers&#xa0;:</translation>
    </message>
    <message>
        <source>Best:</source>
        <translation>Meilleur&#xa0;:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Médiane&#xa0;:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Moyenne&#xa0;:</translation>
    </message>
    <message>
        <source>10th percentile:</source>
        <translation>10e centile&#xa0;:</translation>
    </message>
    <message>
        <source>90th percentile:</source>
        <translation>90e centile&#xa0;:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Écart type&#xa0;:</translation>
    </message>
    <message>
        <source>Won fights: time and running median of 10</source>
        <translation>Combats gagnés&#xa0;: temps et médiane glissante sur 10</translation>
    </message>
    <message>
        <source>Running median</source>
        <translation>Médiane glissante</translation>
    </message>
    <message>
        <source>Won fight</source>
        <translation>Combat gagné</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Répartition</translation>
    </message>
    <message>
        <source>Fights</source>
        <translation>Combats</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Exporter en CSV...</translation>
    </message>
    <message>
        <source>C&amp;lear History...</source>
        <translation>E&amp;ffacer l&apos;historique...</translation>
    </message>
    <message>
        <source>Rece&amp;nt fights:</source>
        <translation>Combats &amp;récents&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>Re&amp;voir</translation>
    </message>
    <message>
        <source>No fights yet.</source>
        <translation>Aucun combat pour l&apos;instant.</translation>
    </message>
    <message>
        <source>No fights match this filter.</source>
        <translation>Aucun combat ne correspond à ce filtre.</translation>
    </message>
    <message>
        <source>No won fights to chart.</source>
        <translation>Aucun combat gagné à afficher.</translation>
    </message>
    <message>
        <source>%1 (%2%3 against all)</source>
        <translation>%1 (%2%3 par rapport à l&apos;ensemble)</translation>
    </message>
    <message>
        <source>ms, from the left edge of each %1 ms bin</source>
        <translation>ms, bord gauche de chaque classe de %1 ms</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The fight history could not be read.</source>
        <translation>L&apos;historique des combats n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The history could not be exported to %1.

%2</source>
        <translation>L&apos;historique n&apos;a pas pu être exporté vers %1.

%2</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Effacer l&apos;historique</translation>
    </message>
    <message>
        <source>Delete all %1 recorded fights? This cannot be undone.</source>
        <translation>Supprimer les %1 combats enregistrés&#xa0;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>The fight history could not be cleared.</source>
        <translation>L&apos;historique des combats n&apos;a pas pu être effacé.</translation>
    </message>
    <message>
        <source>All</source>
        <comment>every difficulty</comment>
        <translation>Tous</translation>
    </message>
    <message>
        <source>All</source>
        <comment>the whole history</comment>
        <translation>Tout</translation>
    </message>
    <message>
        <source>%1, challenge</source>
        <translation>%1, défi</translation>
    </message>
    <message>
        <source>Save Fight &amp;As...</source>
        <translation>Enre&amp;gistrer le combat sous...</translation>
    </message>
    <message>
        <source>Copy Fight Lin&amp;k</source>
        <translation>Copier le &amp;lien du combat</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>The fastest finger I&apos;ve ever seen!</source>
        <translation>Jamais vu une gâchette aussi rapide&#xa0;!</translation>
    </message>
    <message>
        <source>You are fast!</source>
        <translation>Vous êtes rapide&#xa0;!</translation>
    </message>
    <message>
        <source>Rather good.</source>
        <translation>Plutôt bien.</translation>
    </message>
    <message>
        <source>Not too bad.</source>
        <translation>Pas trop mal.</translation>
    </message>
    <message>
        <source>Everyone can do it.</source>
        <translation>N&apos;importe qui en ferait autant.</translation>
    </message>
    <message>
        <source>You are one pathetic loser.</source>
        <translation>Vous n&apos;êtes qu&apos;un pauvre minable.</translation>
    </message>
    <message>
        <source>Don&apos;t even think about it.</source>
        <translation>N&apos;y pensez même pas.</translation>
    </message>
    <message>
        <source>Maybe next time.</source>
        <translation>Une autre fois, peut-être.</translation>
    </message>
    <message>
        <source>Rest in peace.</source>
        <translation>Reposez en paix.</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Réessayez.</translation>
    </message>
    <message>
        <source>This is cowardice.</source>
        <translation>C&apos;est de la lâcheté.</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>The theme value &quot;%1&quot; = &quot;%2&quot; cannot be used; the default &quot;%3&quot; is used instead.</source>
        <translation>La valeur de thème «&#xa0;%1&#xa0;» = «&#xa0;%2&#xa0;» est inutilisable&#xa0;; la valeur par défaut «&#xa0;%3&#xa0;» est utilisée à la place.</translation>
    </message>
    <message>
        <source>The theme file &quot;%1&quot; is missing or cannot be used, so the game cannot start.</source>
        <translation>Le fichier de thème «&#xa0;%1&#xa0;» est absent ou inutilisable&#xa0;: le jeu ne peut pas démarrer.</translation>
    </message>
</context>
<context>
    <name>TimedFightHold</name>
    <message>
        <source>held: screen locked</source>
        <translation>en attente : écran verrouillé</translation>
    </message>
    <message>
        <source>held: the computer sleeps</source>
        <translation>en attente : l&apos;ordinateur est en veille</translation>
    </message>
    <message>
        <source>held: you are away</source>
        <translation>en attente : vous êtes absent</translation>
    </message>
    <message>
        <source>held for an hour</source>
        <translation>en attente pour une heure</translation>
    </message>
    <message>
        <source>held: a full-screen program</source>
        <translation>en attente : un programme en plein écran</translation>
    </message>
    <message>
        <source>held: the screen is shared</source>
        <translation>en attente : l&apos;écran est partagé</translation>
    </message>
    <message>
        <source>held: Do Not Disturb</source>
        <translation>en attente : Ne pas déranger</translation>
    </message>
    <message>
        <source>Timed Fight: off</source>
        <translation>Combat minuté : désactivé</translation>
    </message>
    <message>
        <source>Timed Fight: %1</source>
        <translation>Combat minuté : %1</translation>
    </message>
    <message>
        <source>Timed Fight: on</source>
        <translation>Combat minuté : activé</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>&amp;Hold Timed Fight for 1 hour</source>
        <translation>&amp;Suspendre le combat minuté pendant 1 heure</translation>
    </message>
    <message>
        <source>&amp;Show Window</source>
        <translation>&amp;Afficher la fenêtre</translation>
    </message>
    <message>
        <source>Hi&amp;de Window</source>
        <translation>Ma&amp;squer la fenêtre</translation>
    </message>
</context>
</TS>
