<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Trigoza</source>
        <translation>Acerca de Trigoza</translation>
    </message>
    <message>
        <source>Version %1
%2
%3</source>
        <translation>Versión %1
%2
%3</translation>
    </message>
    <message>
        <source>© 2026 Trigoza developers</source>
        <translation>© 2026 desarrolladores de Trigoza</translation>
    </message>
    <message>
        <source>Free to play and share.</source>
        <translation>Juega y comparte gratis.</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>Sitio web: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>Correo: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>AppDialogs</name>
    <message>
        <source>Open Fight</source>
        <translation>Abrir duelo</translation>
    </message>
    <message>
        <source>Trigoza fights (*.trigoza)</source>
        <translation>Duelos de Trigoza (*.trigoza)</translation>
    </message>
</context>
<context>
    <name>BestTimes</name>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Best Times</source>
        <translation>Mejores tiempos</translation>
    </message>
    <message>
        <source>Congratulations</source>
        <translation>Enhorabuena</translation>
    </message>
    <message>
        <source>You have achived a high score! Please type your name:</source>
        <translation>¡Has conseguido una de las mejores puntuaciones! Escribe tu nombre:</translation>
    </message>
</context>
<context>
    <name>BestTimesDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Reset Scores</source>
        <translation>&amp;Restablecer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Reset Scores</source>
        <translation>Restablecer puntuaciones</translation>
    </message>
    <message>
        <source>Are you sure you want to clear all high scores?</source>
        <translation>¿Seguro que quieres borrar todas las mejores puntuaciones?</translation>
    </message>
    <message>
        <source>These times are not saved yet: the game keeps them while it runs and saves them as soon as it can.</source>
        <translation>Estos tiempos aún no están guardados: el juego los conserva mientras se ejecuta y los guarda en cuanto puede.</translation>
    </message>
</context>
<context>
    <name>CaptureAdvice</name>
    <message>
        <source>Your desktop did not allow Trigoza to take a picture of the screen.</source>
        <translation>Tu escritorio no ha permitido a Trigoza hacer una captura de pantalla.</translation>
    </message>
    <message>
        <source>The picture of your desktop was cancelled.</source>
        <translation>Se ha cancelado la captura de pantalla de tu escritorio.</translation>
    </message>
    <message>
        <source>Your desktop did not answer in time when Trigoza asked for a picture of the screen.</source>
        <translation>Tu escritorio no ha respondido a tiempo cuando Trigoza le ha pedido una captura de pantalla.</translation>
    </message>
    <message>
        <source>Your desktop has no screenshot service (the desktop portal) that Trigoza could ask for a picture of the screen.</source>
        <translation>Tu escritorio no tiene ningún servicio de capturas de pantalla (el portal de escritorio) al que Trigoza pueda pedir una captura.</translation>
    </message>
    <message>
        <source>Your desktop saves every screenshot in your Pictures folder first, and there is no such folder (%1).</source>
        <translation>Tu escritorio guarda primero cada captura de pantalla en tu carpeta Imágenes, y esa carpeta no existe (%1).</translation>
    </message>
    <message>
        <source>Trigoza could not take a picture of your desktop: %1.</source>
        <translation>Trigoza no ha podido hacer una captura de tu escritorio: %1.</translation>
    </message>
    <message>
        <source>GNOME keeps this answer for all programs that are not sandboxed.</source>
        <translation>GNOME recuerda esta respuesta para todos los programas que no están aislados.</translation>
    </message>
    <message>
        <source>Your desktop may ask you to allow screenshots for Trigoza in its privacy settings.</source>
        <translation>Puede que tengas que permitir las capturas de pantalla a Trigoza en la configuración de privacidad de tu escritorio.</translation>
    </message>
    <message>
        <source>If your desktop showed a question, answer it before the next fight.</source>
        <translation>Si tu escritorio ha mostrado una pregunta, respóndela antes del siguiente duelo.</translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-gnome.</source>
        <translation>Instala los paquetes xdg-desktop-portal y xdg-desktop-portal-gnome.</translation>
    </message>
    <message>
        <source>Install the packages xdg-desktop-portal and xdg-desktop-portal-kde.</source>
        <translation>Instala los paquetes xdg-desktop-portal y xdg-desktop-portal-kde.</translation>
    </message>
    <message>
        <source>Install xdg-desktop-portal with the portal of your desktop (for example xdg-desktop-portal-wlr).</source>
        <translation>Instala xdg-desktop-portal con el portal de tu escritorio (por ejemplo, xdg-desktop-portal-wlr).</translation>
    </message>
    <message>
        <source>Create the folder %1, and the next fight shows your desktop.</source>
        <translation>Crea la carpeta %1 y el siguiente duelo mostrará tu escritorio.</translation>
    </message>
    <message>
        <source>The fight was shown on a plain background.</source>
        <translation>El duelo se ha mostrado sobre un fondo liso.</translation>
    </message>
    <message>
        <source>At the start of every fight Trigoza freezes your desktop and puts the enemy on it, so it needs a picture of your screen.

Your desktop will now ask whether programs may take screenshots. Please allow it; otherwise every fight is shown on a plain background.</source>
        <translation>Al empezar cada duelo, Trigoza congela tu escritorio y pone al enemigo sobre él, así que necesita una captura de tu pantalla.

Ahora tu escritorio preguntará si los programas pueden hacer capturas de pantalla. Permítelo; si no, todos los duelos se mostrarán sobre un fondo liso.</translation>
    </message>
    <message>
        <source>Ask your desktop again now?</source>
        <translation>¿Volver a preguntar al escritorio ahora?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir en %1: %2</translation>
    </message>
    <message>
        <source>the fight history cannot be read or written to %1</source>
        <translation>no se puede leer el historial de duelos o no se puede escribir en %1</translation>
    </message>
    <message>
        <source>A quick-draw reflex game on your own desktop.</source>
        <translation>Un juego de reflejos y desenfunde rápido en tu propio escritorio.</translation>
    </message>
    <message>
        <source>Writes every fight of the history as CSV to &lt;path&gt; (- for standard output) and exits.</source>
        <translation>Escribe en &lt;ruta&gt; todos los duelos del historial en formato CSV (- para la salida estándar) y termina.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>ruta</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for more information.</source>
        <translation>Prueba «%1 --help» para obtener más información.</translation>
    </message>
    <message>
        <source>Starts the game with its window hidden in the system tray, or minimized where there is no tray.</source>
        <translation>Inicia el juego con su ventana oculta en la bandeja del sistema, o minimizada donde no hay bandeja.</translation>
    </message>
    <message>
        <source>Saves the last fight that has a replay as a fight file at &lt;path&gt;, without your name, and exits.</source>
        <translation>Guarda en &lt;ruta&gt; el último duelo con repetición como archivo de duelo, sin tu nombre, y termina.</translation>
    </message>
    <message>
        <source>A fight file or a trigoza: link to watch in the game.</source>
        <translation>Un archivo de duelo o un enlace trigoza: para verlo en el juego.</translation>
    </message>
    <message>
        <source>the fight history holds no fight with a replay</source>
        <translation>el historial no tiene ningún duelo con repetición</translation>
    </message>
</context>
<context>
    <name>ComparisonNumbers</name>
    <message>
        <source>Your challenge</source>
        <translation>Tu desafío</translation>
    </message>
    <message>
        <source>The challenged fight</source>
        <translation>El duelo desafiado</translation>
    </message>
</context>
<context>
    <name>Difficulty</name>
    <message>
        <source>Beginner</source>
        <translation>Principiante</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experto</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
</context>
<context>
    <name>DuelComparison</name>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>sobraban %1</translation>
    </message>
    <message>
        <source>%1 late</source>
        <translation>%1 tarde</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation>Tiempo de reacción</translation>
    </message>
    <message>
        <source>Aim</source>
        <translation>Puntería</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Gatillo</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>Fallos</translation>
    </message>
    <message>
        <source>Time left or late</source>
        <translation>Margen o retraso</translation>
    </message>
    <message>
        <source>A tie: both hit the enemy in %1</source>
        <translation>Empate: los dos acertaron al enemigo en %1</translation>
    </message>
    <message>
        <source>You won the challenge by %1</source>
        <translation>Ganaste el desafío por %1</translation>
    </message>
    <message>
        <source>The challenged fight won by %1</source>
        <translation>El duelo desafiado ganó por %1</translation>
    </message>
    <message>
        <source>You won the challenge: only you hit the enemy</source>
        <translation>Ganaste el desafío: solo tú acertaste al enemigo</translation>
    </message>
    <message>
        <source>The challenged fight won: only it hit the enemy</source>
        <translation>Ganó el duelo desafiado: solo en él se acertó al enemigo</translation>
    </message>
    <message>
        <source>Neither duel hit the enemy</source>
        <translation>En ninguno de los dos duelos se acertó al enemigo</translation>
    </message>
</context>
<context>
    <name>FightFile</name>
    <message>
        <source>This fight file cannot be read.</source>
        <translation>No se puede leer este archivo de duelo.</translation>
    </message>
    <message>
        <source>This is not a fight of Trigoza, or it is damaged.</source>
        <translation>Esto no es un duelo de Trigoza, o está dañado.</translation>
    </message>
    <message>
        <source>This fight is incomplete: its end is missing.</source>
        <translation>Este duelo está incompleto: le falta el final.</translation>
    </message>
    <message>
        <source>This fight is too large to be one of Trigoza.</source>
        <translation>Este duelo es demasiado grande para ser de Trigoza.</translation>
    </message>
    <message>
        <source>This fight comes from a newer version of Trigoza. Update the game to watch it.</source>
        <translation>Este duelo viene de una versión más reciente de Trigoza. Actualiza el juego para verlo.</translation>
    </message>
    <message>
        <source>This fight was fought against another theme: its enemy or hit box differs from yours.</source>
        <translation>Este duelo se libró con otro tema: su enemigo o su zona de impacto difiere de los tuyos.</translation>
    </message>
    <message>
        <source>This fight does not run again to the outcome it states, so it cannot be watched.</source>
        <translation>Al repetirse, este duelo no llega al resultado que indica, así que no se puede ver.</translation>
    </message>
</context>
<context>
    <name>FightReplay</name>
    <message>
        <source>This fight cannot be replayed.</source>
        <translation>No se puede ver la repetición de este duelo.</translation>
    </message>
</context>
<context>
    <name>FightSending</name>
    <message>
        <source>Send a Fight</source>
        <translation>Enviar un duelo</translation>
    </message>
    <message>
        <source>The fight holds your moves and times, never a picture of your desktop. It goes out with your name only if you tick the box.</source>
        <translation>El duelo contiene tus movimientos y tiempos, nunca una imagen de tu escritorio. Tu nombre solo se envía si marcas la casilla.</translation>
    </message>
    <message>
        <source>&amp;Include my name:</source>
        <translation>&amp;Incluir mi nombre:</translation>
    </message>
    <message>
        <source>Save Fight As</source>
        <translation>Guardar duelo como</translation>
    </message>
    <message>
        <source>Trigoza fights (*.trigoza)</source>
        <translation>Duelos de Trigoza (*.trigoza)</translation>
    </message>
    <message>
        <source>The fight was not saved to %1.</source>
        <translation>El duelo no se guardó en %1.</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>a topic line must read &quot;=== number title ===&quot;.</source>
        <translation>una línea de tema debe tener la forma «=== número título ===».</translation>
    </message>
    <message>
        <source>the topic line has no topic number.</source>
        <translation>la línea de tema no tiene número de tema.</translation>
    </message>
    <message>
        <source>the topic number &quot;%1&quot; is not a whole number from 1 to %2.</source>
        <translation>el número de tema «%1» no es un número entero de 1 a %2.</translation>
    </message>
    <message>
        <source>topic %1 has no title.</source>
        <translation>el tema %1 no tiene título.</translation>
    </message>
    <message>
        <source>topic %1 appears a second time; the first is on line %2.</source>
        <translation>el tema %1 aparece por segunda vez; la primera está en la línea %2.</translation>
    </message>
    <message>
        <source>the file holds no topics (a topic starts with a line such as &quot;=== 1 Sound effects ===&quot;).</source>
        <translation>el archivo no contiene ningún tema (un tema empieza con una línea como «=== 1 Efectos de sonido ===»).</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>el archivo no existe.</translation>
    </message>
    <message>
        <source>the file cannot be read (%1).</source>
        <translation>no se puede leer el archivo (%1).</translation>
    </message>
    <message>
        <source>the file is too large for a help file (%1 bytes).</source>
        <translation>el archivo es demasiado grande para ser un archivo de ayuda (%1 bytes).</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation>El archivo de ayuda %1 no tiene el tema %2.</translation>
    </message>
    <message>
        <source>Help is not available. The help file
%1
cannot be used: %2</source>
        <translation>La ayuda no está disponible. El archivo de ayuda
%1
no se puede usar: %2</translation>
    </message>
    <message>
        <source>Trigoza Help</source>
        <translation>Ayuda de Trigoza</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Trigoza Help</source>
        <translation>Ayuda de Trigoza</translation>
    </message>
    <message>
        <source>Search the help</source>
        <translation>Buscar en la ayuda</translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>The fight history %1 cannot be read, and it could not be renamed to start a new one. Fights are not being recorded.</source>
        <translation>No se puede leer el historial de duelos %1 y no se ha podido cambiar su nombre para empezar uno nuevo. Los duelos no se están registrando.</translation>
    </message>
    <message>
        <source>The fight history could not be read. It was kept as %1, and a new history was started.</source>
        <translation>No se ha podido leer el historial de duelos. Se ha conservado como %1 y se ha empezado un historial nuevo.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;Fight Now!</source>
        <translation>¡&amp;Duelo ya!</translation>
    </message>
    <message>
        <source>&amp;Timed Fight</source>
        <translation>Duelo sor&amp;presa</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Opciones...</translation>
    </message>
    <message>
        <source>&amp;Best Times...</source>
        <translation>&amp;Mejores tiempos...</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>&amp;Estadísticas...</translation>
    </message>
    <message>
        <source>&amp;Replay Last Fight</source>
        <translation>&amp;Repetición del último duelo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Difficulty</source>
        <translation>&amp;Dificultad</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Temas de ayuda</translation>
    </message>
    <message>
        <source>&amp;About Trigoza</source>
        <translation>&amp;Acerca de Trigoza</translation>
    </message>
    <message>
        <source>&amp;Beginner</source>
        <translation>&amp;Principiante</translation>
    </message>
    <message>
        <source>&amp;Intermediate</source>
        <translation>&amp;Intermedio</translation>
    </message>
    <message>
        <source>&amp;Expert</source>
        <translation>&amp;Experto</translation>
    </message>
    <message>
        <source>&amp;Custom</source>
        <translation>Per&amp;sonalizado</translation>
    </message>
    <message>
        <source>O&amp;pen Fight...</source>
        <translation>A&amp;brir duelo...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Trigoza Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>&amp;Sound effects</source>
        <translation>&amp;Efectos de sonido</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>&amp;Mensajes</translation>
    </message>
    <message>
        <source>Appearence</source>
        <translation>Aspecto</translation>
    </message>
    <message>
        <source>&amp;Unlimited armor</source>
        <translation>Munición &amp;ilimitada</translation>
    </message>
    <message>
        <source>&amp;Aim</source>
        <translation>Mir&amp;a</translation>
    </message>
    <message>
        <source>&amp;Clear screen</source>
        <translation>&amp;Pantalla limpia</translation>
    </message>
    <message>
        <source>&amp;Blood</source>
        <translation>&amp;Sangre</translation>
    </message>
    <message>
        <source>Sc&amp;ramble</source>
        <translation>&amp;Derrumbe</translation>
    </message>
    <message>
        <source>A&amp;nimation</source>
        <translation>A&amp;nimación</translation>
    </message>
    <message>
        <source>Sm&amp;ooth mode</source>
        <translation>Modo s&amp;uave</translation>
    </message>
    <message>
        <source>Fas&amp;t mode</source>
        <translation>Modo &amp;rápido</translation>
    </message>
    <message>
        <source>Custom &amp;delay</source>
        <translation>Re&amp;tardo personalizado</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Corto</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>¿&amp;Qué es esto?</translation>
    </message>
    <message>
        <source>Timed Fight</source>
        <translation>Duelo sorpresa</translation>
    </message>
    <message>
        <source>Not during &amp;full screen</source>
        <translation>No en pantalla &amp;completa</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Show in the system tra&amp;y</source>
        <translation>Mostrar en la &amp;bandeja del sistema</translation>
    </message>
    <message>
        <source>Start &amp;with the desktop</source>
        <translation>Iniciar con el escritori&amp;o</translation>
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
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Replay — %1</source>
        <translation>Repetición — %1</translation>
    </message>
</context>
<context>
    <name>ReplayNumbers</name>
    <message>
        <source>Won</source>
        <translation>Ganado</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Perdido</translation>
    </message>
    <message>
        <source>Cowardice</source>
        <translation>Cobardía</translation>
    </message>
    <message>
        <source>Reaction time: %1</source>
        <translation>Tiempo de reacción: %1</translation>
    </message>
    <message>
        <source>Aim: %1</source>
        <translation>Puntería: %1</translation>
    </message>
    <message>
        <source>Trigger: %1</source>
        <translation>Gatillo: %1</translation>
    </message>
    <message>
        <source>Miss %1: %2 px from the hit box</source>
        <translation>Fallo %1: a %2 px de la zona de impacto</translation>
    </message>
    <message>
        <source>The enemy had %1 left</source>
        <translation>Al enemigo le quedaban %1</translation>
    </message>
    <message>
        <source>You were %1 late</source>
        <translation>Llegaste %1 tarde</translation>
    </message>
</context>
<context>
    <name>ReplayWindow</name>
    <message>
        <source>Replay</source>
        <translation>Repetición</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Hit box</source>
        <translation>Zona de impacto</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Duel This Enemy</source>
        <translation>&amp;Batirse con este enemigo</translation>
    </message>
    <message>
        <source>A fight on your desktop against this enemy, in the same place, with this fight&apos;s pace</source>
        <translation>Un duelo en tu escritorio contra este enemigo, en el mismo lugar, al ritmo de este duelo</translation>
    </message>
    <message>
        <source>Save Fight &amp;As...</source>
        <translation>&amp;Guardar duelo como...</translation>
    </message>
    <message>
        <source>Copy Fight Lin&amp;k</source>
        <translation>Copiar en&amp;lace del duelo</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitadas</translation>
    </message>
    <message numerus="yes">
        <source>%n bullet(s)</source>
        <translation>
            <numerusform>%n bala</numerusform>
            <numerusform>%n balas</numerusform>
        </translation>
    </message>
    <message>
        <source>Time: %1 milliseconds</source>
        <translation>Tiempo: %1 milisegundos</translation>
    </message>
    <message>
        <source>Bullets used: %1</source>
        <translation>Balas usadas: %1</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
</context>
<context>
    <name>SaveFailures</name>
    <message>
        <source>The disk is full.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>The folder is read-only.</source>
        <translation>La carpeta es de solo lectura.</translation>
    </message>
    <message>
        <source>Your best time was not saved in %1. The game keeps it while it runs and saves it as soon as it can.</source>
        <translation>Tu mejor tiempo no se guardó en %1. El juego lo conserva mientras se ejecuta y lo guarda en cuanto pueda.</translation>
    </message>
    <message>
        <source>The settings were not saved in %1.</source>
        <translation>La configuración no se guardó en %1.</translation>
    </message>
    <message>
        <source>This fight was not added to the history in %1.</source>
        <translation>Este duelo no se añadió al historial en %1.</translation>
    </message>
    <message>
        <source>Trigoza could not be set to start with the desktop in %1.</source>
        <translation>No se pudo configurar Trigoza para iniciarse con el escritorio en %1.</translation>
    </message>
    <message>
        <source>Trigoza could not be kept from starting with the desktop: its entry in %1 could not be removed.</source>
        <translation>Trigoza seguirá iniciándose con el escritorio: no se pudo quitar su entrada en %1.</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>won</source>
        <translation>ganado</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>perdido</translation>
    </message>
    <message>
        <source>cowardice</source>
        <translation>cobardía</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Tiempos</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>Last 100 fights</source>
        <translation>Últimos 100 duelos</translation>
    </message>
    <message>
        <source>&amp;Difficulty:</source>
        <translation>&amp;Dificultad:</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Periodo:</translation>
    </message>
    <message>
        <source>Fights:</source>
        <translation>Duelos:</translation>
    </message>
    <message>
        <source>Won:</source>
        <translation>Ganados:</translation>
    </message>
    <message>
        <source>Lost:</source>
        <translation>Perdidos:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Abandonados:</translation>
    </message>
    <message>
        <source>Win rate:</source>
        <translation>Porcentaje de victorias:</translation>
    </message>
    <message>
        <source>Median of the last 10:</source>
        <translation>Mediana de los últimos 10:</translation>
    </message>
    <message>
        <source>Best:</source>
        <translation>Mejor:</translation>
    </message>
    <message>
        <source>Median:</source>
        <translation>Mediana:</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>10th percentile:</source>
        <translation>Percentil 10:</translation>
    </message>
    <message>
        <source>90th percentile:</source>
        <translation>Percentil 90:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Desviación típica:</translation>
    </message>
    <message>
        <source>Won fights: time and running median of 10</source>
        <translation>Duelos ganados: tiempo y mediana móvil de 10</translation>
    </message>
    <message>
        <source>Running median</source>
        <translation>Mediana móvil</translation>
    </message>
    <message>
        <source>Won fight</source>
        <translation>Duelo ganado</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Distribución</translation>
    </message>
    <message>
        <source>Fights</source>
        <translation>Duelos</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Exportar CSV...</translation>
    </message>
    <message>
        <source>C&amp;lear History...</source>
        <translation>&amp;Borrar historial...</translation>
    </message>
    <message>
        <source>Rece&amp;nt fights:</source>
        <translation>Duelos re&amp;cientes:</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <translation>Ver &amp;repetición</translation>
    </message>
    <message>
        <source>No fights yet.</source>
        <translation>Aún no hay duelos.</translation>
    </message>
    <message>
        <source>No fights match this filter.</source>
        <translation>Ningún duelo coincide con este filtro.</translation>
    </message>
    <message>
        <source>No won fights to chart.</source>
        <translation>No hay duelos ganados que representar.</translation>
    </message>
    <message>
        <source>%1 (%2%3 against all)</source>
        <translation>%1 (%2%3 frente a todos)</translation>
    </message>
    <message>
        <source>ms, from the left edge of each %1 ms bin</source>
        <translation>ms, desde el borde izquierdo de cada intervalo de %1 ms</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Archivos CSV (*.csv);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The fight history could not be read.</source>
        <translation>No se ha podido leer el historial de duelos.</translation>
    </message>
    <message>
        <source>The history could not be exported to %1.

%2</source>
        <translation>No se ha podido exportar el historial a %1.

%2</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Borrar historial</translation>
    </message>
    <message>
        <source>Delete all %1 recorded fights? This cannot be undone.</source>
        <translation>¿Eliminar los %1 duelos registrados? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>The fight history could not be cleared.</source>
        <translation>No se ha podido borrar el historial de duelos.</translation>
    </message>
    <message>
        <source>All</source>
        <comment>every difficulty</comment>
        <translation>Todas</translation>
    </message>
    <message>
        <source>All</source>
        <comment>the whole history</comment>
        <translation>Todo</translation>
    </message>
    <message>
        <source>%1, challenge</source>
        <translation>%1, desafío</translation>
    </message>
    <message>
        <source>Save Fight &amp;As...</source>
        <translation>&amp;Guardar duelo como...</translation>
    </message>
    <message>
        <source>Copy Fight Lin&amp;k</source>
        <translation>Copiar en&amp;lace del duelo</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>The fastest finger I&apos;ve ever seen!</source>
        <translation>¡El dedo más rápido que he visto nunca!</translation>
    </message>
    <message>
        <source>You are fast!</source>
        <translation>¡Eres rápido!</translation>
    </message>
    <message>
        <source>Rather good.</source>
        <translation>Bastante bien.</translation>
    </message>
    <message>
        <source>Not too bad.</source>
        <translation>No está mal.</translation>
    </message>
    <message>
        <source>Everyone can do it.</source>
        <translation>Eso lo hace cualquiera.</translation>
    </message>
    <message>
        <source>You are one pathetic loser.</source>
        <translation>Eres un perdedor patético.</translation>
    </message>
    <message>
        <source>Don&apos;t even think about it.</source>
        <translation>Ni lo sueñes.</translation>
    </message>
    <message>
        <source>Maybe next time.</source>
        <translation>Quizá la próxima vez.</translation>
    </message>
    <message>
        <source>Rest in peace.</source>
        <translation>Descansa en paz.</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>This is cowardice.</source>
        <translation>Esto es de cobardes.</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>The theme value &quot;%1&quot; = &quot;%2&quot; cannot be used; the default &quot;%3&quot; is used instead.</source>
        <translation>El valor del tema «%1» = «%2» no se puede usar; en su lugar se usa el valor integrado «%3».</translation>
    </message>
    <message>
        <source>The theme file &quot;%1&quot; is missing or cannot be used, so the game cannot start.</source>
        <translation>Falta el archivo del tema «%1» o no se puede usar, así que el juego no puede iniciarse.</translation>
    </message>
</context>
<context>
    <name>TimedFightHold</name>
    <message>
        <source>held: screen locked</source>
        <translation>en espera: pantalla bloqueada</translation>
    </message>
    <message>
        <source>held: the computer sleeps</source>
        <translation>en espera: el equipo está en suspensión</translation>
    </message>
    <message>
        <source>held: you are away</source>
        <translation>en espera: estás ausente</translation>
    </message>
    <message>
        <source>held for an hour</source>
        <translation>en espera durante una hora</translation>
    </message>
    <message>
        <source>held: a full-screen program</source>
        <translation>en espera: un programa a pantalla completa</translation>
    </message>
    <message>
        <source>held: the screen is shared</source>
        <translation>en espera: la pantalla se está compartiendo</translation>
    </message>
    <message>
        <source>held: Do Not Disturb</source>
        <translation>en espera: No molestar</translation>
    </message>
    <message>
        <source>Timed Fight: off</source>
        <translation>Duelo sorpresa: desactivado</translation>
    </message>
    <message>
        <source>Timed Fight: %1</source>
        <translation>Duelo sorpresa: %1</translation>
    </message>
    <message>
        <source>Timed Fight: on</source>
        <translation>Duelo sorpresa: activado</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>&amp;Hold Timed Fight for 1 hour</source>
        <translation>&amp;Pausar el duelo sorpresa durante 1 hora</translation>
    </message>
    <message>
        <source>&amp;Show Window</source>
        <translation>&amp;Mostrar ventana</translation>
    </message>
    <message>
        <source>Hi&amp;de Window</source>
        <translation>&amp;Ocultar ventana</translation>
    </message>
</context>
</TS>
