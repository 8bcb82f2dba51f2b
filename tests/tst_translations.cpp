// The game in other languages: the choice of language, translations that are
// complete and faithful to the English texts, the game speaking them, access
// keys that stay unique, and captions that fit their controls.
#include "about/aboutdialog.h"
#include "besttimes/besttimes.h"
#include "besttimes/besttimesdialog.h"
#include "help/helpfile.h"
#include "history/historydatabase.h"
#include "history/statisticsdialog.h"
#include "language/language.h"
#include "options/optionsdialog.h"
#include "replay/replaywindow.h"
#include "settings/numbertext.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "support/fightfixture.h"
#include "support/recordedwin.h"
#include "support/speaking.h"
#include "theme/appdir.h"
#include "theme/stringtable.h"
#include "theme/themefolders.h"
#include "ui/dialogframe.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

namespace {

// The languages that have a translation. chooseLanguage picks among these, and the completeness
// and help tests run once for each.
const QStringList Shipped{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};

QString tsPath(const QString &language)
{
    // The build-time macro joins the rest of the path by literal concatenation. %1 is the language
    // code, e.g. "de" gives translations/trigoza_de.ts.
    return QStringLiteral(TRIGOZA_SOURCE_DIR "/translations/trigoza_%1.ts").arg(language);
}

// One message of a .ts file: its context and English text, and its
// translations (the plural forms of a numerus message).
struct Message
{
    QString context;
    QString source;
    QStringList translations;
    // Cleared when the translation element carries any type attribute, such as unfinished. An
    // untyped translation counts as done.
    bool finished = true;
    QString comment; // tells apart two uses of one English text

    // Matches one message across files by context, quoted English text and, if present, the
    // comment in parentheses, e.g. MainWindow "Best Times" (title).
    QString key() const
    {
        return context + QStringLiteral(" \"") + source + u'"'
               + (comment.isEmpty() ? QString() : QStringLiteral(" (") + comment + u')');
    }
};

// Reads the <message> element the reader stands on.
Message readMessage(QXmlStreamReader &xml, const QString &context)
{
    Message message;
    message.context = context;
    // Walks the message's children up to its end tag. Elements other than source, comment and
    // translation are skipped whole, so their nested text is never taken for a message part.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            message.comment = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Read first, while the reader still stands on the translation start tag; the loop
            // below moves it off.
            message.finished = !xml.attributes().hasAttribute(QStringLiteral("type"));
            QString text;
            bool numerus = false;
            // Reads token by token rather than with readElementText, because a numerus translation
            // holds numerusform children. The loop stops at the translation end tag or on a read
            // error.
            while (xml.readNext() != QXmlStreamReader::Invalid
                   && !(xml.isEndElement() && xml.name() == u"translation")) {
                if (xml.isCharacters()) {
                    // Characters gather the plain translation. In a numerus translation they are
                    // only the whitespace between forms and are dropped below.
                    text += xml.text();
                } else if (xml.isStartElement() && xml.name() == u"numerusform") {
                    numerus = true;
                    message.translations.append(xml.readElementText());
                }
            }
            // A plain translation yields one entry. A numerus one has already appended one entry
            // per form.
            if (!numerus)
                message.translations.append(text);
        } else {
            xml.skipCurrentElement();
        }
    }
    return message;
}

QList<Message> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        // Each name element sets the context for every message that follows, until the next name.
        if (xml.isStartElement() && xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == u"message")
            messages.append(readMessage(xml, context));
    }
    // A malformed file ends the whole run instead of yielding a partial list that could hide
    // faults.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The texts of the sources, as lupdate finds them now.
const QList<Message> &sourceTexts()
{
    // Runs lupdate once per test process and keeps the result, since every complete row compares
    // against it.
    static const QList<Message> texts = [] {
        QTemporaryDir dir;
        const QString ts = dir.filePath(QStringLiteral("sources.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(TRIGOZA_LUPDATE),
                      {QStringLiteral(TRIGOZA_SOURCE_DIR "/src"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-source-language"), QStringLiteral("en"), QStringLiteral("-silent"),
                       QStringLiteral("-ts"), ts});
        // Waits up to 60 s. A timeout or a non-zero exit ends the run and prints lupdate's error
        // output.
        if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0)
            qFatal("lupdate failed: %s", lupdate.readAllStandardError().constData());
        // Read while the temporary directory still exists; the directory goes away when the lambda
        // returns.
        return readTs(ts);
    }();
    return texts;
}

QStringList placeholders(const QString &text)
{
    // Matches %1, %2, … and %n. Sorting makes the check ignore order, so a translation may reorder
    // placeholders but may not drop, add or repeat one.
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found.append(m.captured());
    found.sort();
    return found;
}

// The access key of a caption, lower case; a null character when it has none.
QChar accessKey(const QString &caption)
{
    // Stops one short of the end because a trailing '&' has no key. For "Save && E&xit", the "&&"
    // is passed over and 'x' is returned.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i; // "&&" is an ampersand
    }
    return {};
}

QIcon plainIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    return QIcon(pixmap);
}

// Every window of the game that has fixed captions, built in the current
// language, with a history and a best-times table to show.
struct GameWindows
{
    RecordedWin recorded;
    // Members are built in declaration order, and each uses ones declared earlier. shell and main
    // need world, and history needs dir.
    FightFixture world{7, 6, false};
    Shell shell{world.options, world.theme, world.store, world.fight, world.sound};
    MainWindow main{world.options, world.fight, shell, world.help, plainIcon(), plainIcon()};
    QTemporaryDir dir;
    HistoryDatabase history{dir.filePath(QStringLiteral("history.sqlite"))};
    std::vector<std::unique_ptr<QWidget>> dialogs;

    GameWindows()
    {
        FightRecord fight;
        // Three equal won fights give the statistics dialog data to show.
        fight.startedAt = QDateTime(QDate(2026, 12, 12), QTime(12, 0), QTimeZone::utc());
        fight.outcome = FightRecord::Outcome::Won;
        fight.measuredMs = 187.25;
        fight.shownMs = 194.5;
        fight.bulletsUsed = 1;
        fight.difficulty = QStringLiteral("Intermediate");
        for (int i = 0; i < 3; ++i)
            history.add(fight);
        ensureBestTimes(world.store);
        // gameSpeaks relies on this push order: index 0 is options, 1 is best times, 3 is
        // statistics.
        dialogs.push_back(std::make_unique<OptionsDialog>(world.options, true, world.help, QIcon(), &main, nullptr));
        dialogs.push_back(std::make_unique<BestTimesDialog>(world.store, &main, nullptr));
        dialogs.push_back(std::make_unique<AboutDialog>(QIcon(), &main, nullptr));
        dialogs.push_back(std::make_unique<StatisticsDialog>(history));
        auto replay = std::make_unique<ReplayWindow>(recorded.theme, recorded.row(), recorded.clock);
        // Sending is offered with callbacks that do nothing, so the window shows what it shows
        // when sending is possible.
        replay->offerSending([] {}, [] {});
        dialogs.push_back(std::move(replay));
        // Shown so that layouts run and sizes and visibility are real when captionsFit measures
        // them.
        for (const auto &dialog : dialogs)
            dialog->show();
    }
};

// The captions of a window that carry access keys, each window or menu one
// group: the menu bar, each menu, each dialog.
QList<QStringList> accessKeyGroups(GameWindows &windows)
{
    QList<QStringList> groups;
    QStringList bar;
    // Each top menu's items form one group, and the menu titles together form another, since a key
    // must be unique only among captions offered together.
    for (QAction *top : windows.main.menuBar()->actions()) {
        bar.append(top->text());
        QStringList items;
        for (const QAction *item : top->menu()->actions())
            items.append(item->text());
        groups.append(items);
    }
    groups.append(bar);
    for (const auto &dialog : windows.dialogs) {
        // The object name heads each dialog's group to name it. It yields a key only if it holds
        // an '&'.
        QStringList captions{dialog->objectName()};
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            captions.append(button->text());
        for (const QGroupBox *box : dialog->findChildren<QGroupBox *>())
            captions.append(box->title());
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            // Only a label with a buddy passes its access key to a control, so other labels are
            // left out.
            if (label->buddy())
                captions.append(label->text());
        }
        groups.append(captions);
    }
    return groups;
}

QString describe(const QWidget *control)
{
    QString caption;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        caption = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(control))
        caption = label->text();
    else if (const auto *box = qobject_cast<const QGroupBox *>(control))
        caption = box->title();
    // Gives the control's object name, its caption and the object name of its window, so a fault
    // can be found in the form.
    return QStringLiteral("%1 \"%2\" in %3").arg(control->objectName(), caption, control->window()->objectName());
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void languageChoice_data();
    void languageChoice();
    void translatedFiles();
    void complete_data();
    void complete();
    void helpInEachLanguage_data();
    void helpInEachLanguage();
    void gameSpeaks_data();
    void gameSpeaks();
    void numbersFollowTheLanguage_data();
    void numbersFollowTheLanguage();
    void accessKeysUnique_data();
    void accessKeysUnique();
    void captionsFit_data();
    void captionsFit();
};

void TestTranslations::languageChoice_data()
{
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale");
    QTest::newRow("German") << QStringList{"de"} << "de" << "de_DE";
    QTest::newRow("a region uses its language") << QStringList{"de-AT", "de"} << "de" << "de_AT";
    QTest::newRow("underscore form") << QStringList{"fr_CA"} << "fr" << "fr_CA";
    QTest::newRow("unknown, then Spanish") << QStringList{"xx", "es-MX"} << "es" << "es_MX";
    QTest::newRow("untranslated, then French") << QStringList{"pt-BR", "fr"} << "fr" << "fr_FR";
    QTest::newRow("English before German") << QStringList{"en-GB", "de"} << "" << "en_GB";
    QTest::newRow("unknown only") << QStringList{"xx"} << "" << "C";
    QTest::newRow("nothing") << QStringList{} << "" << "C";
}

void TestTranslations::languageChoice()
{
    QFETCH(QStringList, desktop);
    QFETCH(QString, code);
    QFETCH(QString, locale);
    // The desktop list is tried in order. The first shipped language wins, an English entry ends
    // the search with no translation, and a region or underscore form falls back to its language.
    const GameLanguage language = chooseLanguage(desktop, Shipped);
    QCOMPARE(language.code, code);
    // For rows with no usable language, only the empty code is checked.
    if (locale != QLatin1String("C"))
        QCOMPARE(language.locale.name(), locale);
}

void TestTranslations::translatedFiles()
{
    const GameLanguage german = chooseLanguage({QStringLiteral("de")}, Shipped);
    // The code goes before the extension. With no language, the name is returned as given.
    QCOMPARE(translatedFileName(QStringLiteral("Trigoza.hlp"), german), QStringLiteral("Trigoza_de.hlp"));
    QCOMPARE(translatedFileName(QStringLiteral("Trigoza.hlp"), GameLanguage()), QStringLiteral("Trigoza.hlp"));

    // The help in each shipped language lies beside the English one; a
    // language without its own help file gets the English one.
    const ThemeFolders folders({programDir()});
    for (const QString &code : Shipped) {
        const GameLanguage language = chooseLanguage({code}, Shipped);
        QCOMPARE(translatedPath(folders, QStringLiteral("Trigoza.hlp"), language),
                 programDir() + QStringLiteral("Trigoza_%1.hlp").arg(code));
    }
    const GameLanguage italian{QStringLiteral("it"), QLocale(QLocale::Italian)};
    // Italian is not shipped, so the English help file is the path returned.
    QCOMPARE(translatedPath(folders, QStringLiteral("Trigoza.hlp"), italian), programDir() + "Trigoza.hlp");

    // The build tree holds a translation of each shipped language.
    QStringList available = Translations(folders).available();
    available.sort();
    QStringList shipped = Shipped;
    shipped.sort();
    QCOMPARE(available, shipped);
}

void TestTranslations::complete_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Shipped)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::complete()
{
    QFETCH(QString, language);
    const QList<Message> messages = readTs(tsPath(language));
    QHash<QString, Message> byKey;
    // Keyed so that each source text can be looked up in the translation, and each translation
    // checked against the sources below.
    for (const Message &m : messages)
        byKey.insert(m.key(), m);

    QStringList faults;
    for (const Message &text : sourceTexts()) {
        if (!byKey.contains(text.key()))
            faults.append(QStringLiteral("not in the translation: ") + text.key());
    }
    QSet<QString> sourceKeys;
    for (const Message &text : sourceTexts())
        sourceKeys.insert(text.key());
    for (const Message &m : messages) {
        if (!sourceKeys.contains(m.key()))
            faults.append(QStringLiteral("no longer a text of the game: ") + m.key());
        // An unfinished message, or one with any empty form, counts as untranslated. Its
        // placeholders and keys are then not checked.
        if (!m.finished || m.translations.contains(QString())) {
            faults.append(QStringLiteral("not translated: ") + m.key());
            continue;
        }
        for (const QString &translation : m.translations) {
            // Every plural form must keep the source's placeholders. For example, a form of a "%n
            // fights" text without %n is reported.
            if (placeholders(translation) != placeholders(m.source))
                faults.append(QStringLiteral("other placeholders: %1 -> \"%2\"").arg(m.key(), translation));
            // Only whether a key exists is compared. Its letter may differ between languages.
            if (accessKey(translation).isNull() != accessKey(m.source).isNull())
                faults.append(QStringLiteral("access key added or lost: %1 -> \"%2\"").arg(m.key(), translation));
        }
    }
    // The English texts are the sources, exactly as the game has always shown them.
    for (const char *english : {"Appearence", "You have achived a high score! Please type your name:",
                                "This is cowardice.", "The fastest finger I've ever seen!", "&Fight Now!",
                                "Trigoza Options", "Best Times"}) {
        // Each of these English texts, spelling as it stands, must still be a source in every
        // translation file.
        const bool found = std::any_of(messages.begin(), messages.end(),
                                       [english](const Message &m) { return m.source == QLatin1String(english); });
        if (!found)
            faults.append(QStringLiteral("the English text is gone: ") + QLatin1String(english));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::helpInEachLanguage_data()
{
    // Same rows as complete: one per shipped language.
    complete_data();
}

// The same topics in the same order, each with the same links, as the English help.
void TestTranslations::helpInEachLanguage()
{
    QFETCH(QString, language);
    const auto outline = [](const QString &fileName) {
        QString error;
        // Both files are read from the program directory, and a load error ends the run.
        const HelpFile help = loadHelpFile(programDir() + fileName, &error);
        if (!error.isEmpty())
            qFatal("%s: %s", qPrintable(fileName), qPrintable(error));
        static const QRegularExpression link(QStringLiteral("\\(topic:(\\d+)\\)"));
        QStringList topics;
        for (const HelpTopic &topic : help.topics()) {
            QStringList links;
            for (const QRegularExpressionMatch &m : link.globalMatch(topic.markdown))
                links.append(m.captured(1));
            links.sort();
            // Each topic becomes "number -> sorted links", e.g. "3 -> 1 5". Topics must match in
            // number and order, while links within a topic may come in any order.
            topics.append(QString::number(topic.number) + QStringLiteral(" -> ") + links.join(u' '));
        }
        return topics;
    };
    QCOMPARE(outline(QStringLiteral("Trigoza_%1.hlp").arg(language)), outline(QStringLiteral("Trigoza.hlp")));
}

void TestTranslations::gameSpeaks_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("bestTimes");
    QTest::addColumn<QString>("statistics");
    QTest::newRow("en") << "en" << "Trigoza Options" << "Best Times" << "Statistics";
    QTest::newRow("de") << "de" << "Optionen" << "Bestzeiten" << "Statistik";
    QTest::newRow("fr") << "fr" << "Options" << "Meilleurs temps" << "Statistiques";
    QTest::newRow("es") << "es" << "Opciones" << "Mejores tiempos" << "Estadísticas";
}

void TestTranslations::gameSpeaks()
{
    QFETCH(QString, language);
    QFETCH(QString, options);
    QFETCH(QString, bestTimes);
    QFETCH(QString, statistics);
    QStringList english;
    // Entries 2 to 12 are read before Speaking is made, so they hold the texts shown without it.
    for (int id = 2; id <= 12; ++id)
        english.append(stringTableText(id));

    // Made before the windows, so every window below is built while it is in scope.
    const Speaking speaking(language);
    GameWindows windows;
    QCOMPARE(windows.dialogs[0]->windowTitle(), options);
    QCOMPARE(windows.dialogs[1]->windowTitle(), bestTimes);
    QCOMPARE(bestTimesTitle(), bestTimes);
    QCOMPARE(windows.dialogs[3]->windowTitle(), statistics);
    for (int id = 2; id <= 12; ++id) {
        const QString rating = stringTableText(id);
        QVERIFY(!rating.isEmpty());
        // A rating must differ from the English one exactly when the language is not English.
        QCOMPARE(rating == english[id - 2], language == QLatin1String("en"));
    }
    // The theme's file names in the same table are never translated.
    QCOMPARE(stringTableText(13), QStringLiteral("enmy_atk.dib"));
    QCOMPARE(shownLevelName(QStringLiteral("Expert")).isEmpty(), false);
}

void TestTranslations::numbersFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("bestTime");
    QTest::newRow("en") << "en" << "187.3456" << "187.3456 ms\n";
    QTest::newRow("de") << "de" << "187,3456" << "187,3456 ms\n";
    QTest::newRow("fr") << "fr" << "187,3456" << "187,3456 ms\n";
}

// Shown numbers take the language's decimal separator and never a group
// separator; what is stored keeps its point.
void TestTranslations::numbersFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, decimal);
    QFETCH(QString, bestTime);
    const Speaking speaking(language);
    QCOMPARE(shownNumberText(187.3456), decimal);
    // A large whole number must come out with no group separator in any language.
    QCOMPARE(shownNumberText(999999), QStringLiteral("999999"));
    // generalNumberText keeps the point whatever the language.
    QCOMPARE(generalNumberText(187.3456), QStringLiteral("187.3456"));

    FightFixture world(7, 6, false);
    world.store.setValue(QStringLiteral("Scores"), QStringLiteral("Score1"), QStringLiteral("187.3456"));
    world.store.setValue(QStringLiteral("Scores"), QStringLiteral("Name1"), QStringLiteral("Annie"));
    BestTimesDialog dialog(world.store, nullptr, nullptr);
    // The dialog reads the stored "187.3456" and must show it with the language's separator.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("ScoresLabel"))->text().startsWith(bestTime));
    QCOMPARE(world.store.value(QStringLiteral("Scores"), QStringLiteral("Score1")), QStringLiteral("187.3456"));
}

void TestTranslations::accessKeysUnique_data()
{
    QTest::addColumn<QString>("language");
    // English is a row as well, since its own captions must also keep their keys unique.
    for (const QString &language : QStringList{QStringLiteral("en")} + Shipped)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::accessKeysUnique()
{
    QFETCH(QString, language);
    const Speaking speaking(language);
    GameWindows windows;
    QStringList faults;
    for (const QStringList &group : accessKeyGroups(windows)) {
        QHash<QChar, QString> taken;
        for (const QString &caption : group) {
            const QChar key = accessKey(caption);
            if (key.isNull())
                continue;
            // taken holds the latest caption for each key. A third caption with a key already used
            // is therefore reported against the second.
            if (taken.contains(key))
                faults.append(QStringLiteral("\"%1\" and \"%2\" share the key %3").arg(taken[key], caption, key));
            taken.insert(key, caption);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestTranslations::captionsFit_data()
{
    // Same rows as accessKeysUnique: English and each shipped language.
    accessKeysUnique_data();
}

void TestTranslations::captionsFit()
{
    QFETCH(QString, language);
    const Speaking speaking(language);
    GameWindows windows;
    QStringList faults;
    for (const auto &dialog : windows.dialogs) {
        for (const QWidget *control : dialog->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<const QLabel *>(control);
            const bool captioned = qobject_cast<const QAbstractButton *>(control)
                                   || qobject_cast<const QGroupBox *>(control) || label;
            // Skips controls without captions, those not visible within the dialog, and child
            // windows.
            if (!captioned || !control->isVisibleTo(dialog.get()) || control->isWindow())
                continue;
            // A wrapping label can grow downward, so it fails only when its text needs more height
            // than the label has.
            if (label && label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    faults.append(QStringLiteral("too low: ") + describe(control));
            } else if (captionWidth(control) > control->width()) {
                faults.append(QStringLiteral("cut off (%1 of %2 px): ").arg(control->width()).arg(captionWidth(control))
                              + describe(control));
            }
            // The whole control must lie inside its parent's area, which catches controls pushed
            // past an edge.
            if (!control->parentWidget()->rect().contains(control->geometry()))
                faults.append(QStringLiteral("outside its container: ") + describe(control));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
