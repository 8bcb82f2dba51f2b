/*
 * Builds the side-by-side numbers widget from a DuelComparison. Its rows are split into three
 * string lists, each shown as one multi-line label, so that a row's title and its two values line
 * up by line rather than by grid cell. Headings with a colour swatch sit above the two value
 * columns. The winner's line spans all three columns below them, and an empty stretching row keeps
 * everything at the top.
 */
#include "replay/comparisonnumbers.h"

#include "replay/duelcomparison.h"
#include "replay/replaycanvas.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace {

// Each column is one label whose lines are joined by newlines, so all the rows go in one grid
// cell. The label takes the given object name, and its text can be selected with the mouse but not
// edited.
QLabel *column(const QString &name, const QStringList &lines, QWidget *parent)
{
    auto *label = new QLabel(lines.join(u'\n'), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel *heading(const QString &text, const QColor &colour, QWidget *parent)
{
    // A swatch of the trail's colour beside the name.
    auto *label = new QLabel(
        QStringLiteral("<span style=\"color:%1\">\u25a0</span> <b>%2</b>").arg(colour.name(), text.toHtmlEscaped()),
        parent);
    // Rich text is set explicitly so the span is always taken as markup; the name is escaped
    // first, so a name that holds markup is shown as written.
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

ComparisonNumbers::ComparisonNumbers(const DuelComparison &comparison, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("comparisonNumbers"));
    QStringList titles;
    QStringList challenge;
    QStringList challenged;
    // One title and one value from each duel per row, so the three lists always have the same
    // length.
    for (const DuelComparison::Row &row : comparison.rows()) {
        titles << row.title;
        challenge << row.challenge;
        challenged << row.challenged;
    }
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(heading(tr("Your challenge"), ReplayCanvas::trailColour(), this), 0, 1);
    grid->addWidget(heading(tr("The challenged fight"), DuelComparison::rivalColour(), this), 0, 2);
    grid->addWidget(column(QStringLiteral("comparisonTitles"), titles, this), 1, 0);
    grid->addWidget(column(QStringLiteral("challengeNumbers"), challenge, this), 1, 1);
    grid->addWidget(column(QStringLiteral("challengedNumbers"), challenged, this), 1, 2);
    auto *winner = new QLabel(comparison.winnerText(), this);
    winner->setObjectName(QStringLiteral("winnerLabel"));
    winner->setWordWrap(true);
    QFont bold = winner->font();
    bold.setBold(true);
    winner->setFont(bold);
    grid->addWidget(winner, 2, 0, 1, 3);
    // Row 3 stays empty and takes all the spare height, so rows 0 to 2 keep their natural size at
    // the top.
    grid->setRowStretch(3, 1);
}
