/*
 * Shows one enzyme's details as an HTML table in a read-only text browser, with one escaped
 * label-and-value row per field. showEnzyme reads the prototype, organism, methylation and
 * accession from the first entry, and the name, type, sites, overhang, suppliers and isoschizomers
 * from the row. Cut and fragment rows appear only when both cuts and a sequence are given. With no
 * entries it shows a prompt to choose an enzyme.
 */
#include "EnzymeDetails.h"

#include "Locations.h"

#include <QStringList>

namespace cleavora {

namespace {

// "RB00993;" and "2(m6A);" read without REBASE's closing semicolon.
QString withoutClosingSemicolon(const std::string& text) {
    QString shown = fromUtf8(text);
    // Only one trailing semicolon is removed; text without one is shown unchanged.
    if (shown.endsWith(QLatin1Char(';')))
        shown.chop(1);
    return shown;
}

template <typename Name> QString names(const std::vector<Name>& list) {
    QStringList texts;
    for (const Name& name : list)
        texts.append(fromUtf8(name));
    // An empty list reads "none" rather than leaving the field blank.
    return texts.isEmpty() ? EnzymeDetails::tr("none") : texts.join(QStringLiteral(", "));
}

QString field(const QString& label, const QString& value) {
    // Label and value are both escaped, so a name holding < or & shows as text and not as markup.
    return QStringLiteral("<tr><th align=\"left\" valign=\"top\">%1</th><td>%2</td></tr>")
        .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

// The first `shown` numbers, then how many more there are.
QString numbers(const std::vector<std::size_t>& list, std::size_t shown) {
    QStringList texts;
    for (std::size_t i = 0; i < list.size() && i < shown; ++i)
        texts.append(QString::number(static_cast<qulonglong>(list[i])));
    // For example, 103 positions with 100 shown list the first 100, then "… and 3 more". An empty
    // list gives an empty string.
    if (list.size() > shown)
        texts.append(EnzymeDetails::tr("\u2026 and %1 more").arg(list.size() - shown));
    return texts.join(QStringLiteral(", "));
}

QString cutCount(const EnzymeCuts& cuts) {
    const QString count = fromUtf8(cutCountText(cuts));
    switch (cuts.kind) {
    case EnzymeCuts::Count::unknown:
        return EnzymeDetails::tr("? (a site occurs; where the enzyme cuts is not given)");
    case EnzymeCuts::Count::sites:
        return EnzymeDetails::tr("%1 (sites: a Type III enzyme cuts only between two sites, a "
                                 "modified-DNA one only DNA with modified bases)")
            .arg(count);
    case EnzymeCuts::Count::cuts:
        break;
    }
    return count;
}

QString cutFields(const EnzymeCuts& cuts, const DnaSequence& sequence) {
    constexpr std::size_t positionsShown = 100;
    QString html = field(EnzymeDetails::tr("Cuts"), cutCount(cuts));
    // With no positions, only the Cuts row is added.
    if (cuts.positions.empty())
        return html;
    html += field(EnzymeDetails::tr("Cut after bases"), numbers(cuts.positions, positionsShown));
    // Fragment lengths are added only when the count is of real cuts; site counts and unknown cuts
    // have no fragments.
    if (cuts.kind == EnzymeCuts::Count::cuts)
        html += field(sequence.circular ? EnzymeDetails::tr("Fragments (circular)")
                                        : EnzymeDetails::tr("Fragments"),
                      numbers(fragmentLengths(cuts, sequence), positionsShown));
    return html;
}

} // namespace

EnzymeDetails::EnzymeDetails(QWidget* parent) : QTextBrowser(parent) {
    // Clicking a link does not navigate the browser away from the shown table.
    setOpenLinks(false);
    // Tab moves on to the next control, as in the rest of the window.
    setTabChangesFocus(true);
    showNothing();
}

void EnzymeDetails::showEnzyme(const std::vector<const REEnzyme*>& entries, const EnzymeRow& row,
                               const EnzymeCuts* cuts, const DnaSequence* sequence) {
    if (entries.empty()) {
        showNothing();
        return;
    }
    const REEnzyme& first = *entries.front();
    QString html = QStringLiteral("<table cellspacing=\"2\" cellpadding=\"2\">");
    html += field(tr("Name"), fromUtf8(row.name));
    html += field(tr("Prototype"), fromUtf8(first.prototype));
    html += field(tr("Type"), fromUtf8(row.type));
    html += field(tr("Organism"), fromUtf8(first.organism));
    html += field(tr("Sites"), fromUtf8(row.sites));
    html += field(tr("Overhang"), fromUtf8(row.overhang));
    if (!first.methylation.empty())
        html += field(tr("Methylation site"), withoutClosingSemicolon(first.methylation));
    if (!first.accession.empty())
        html += field(tr("REBASE accession"), withoutClosingSemicolon(first.accession));
    html += field(tr("Suppliers"), names(row.suppliers));
    html += field(tr("Isoschizomers"), names(row.isoschizomers));
    // Both are needed: the positions alone cannot give fragment lengths without the sequence.
    if (cuts != nullptr && sequence != nullptr)
        html += cutFields(*cuts, *sequence);
    setHtml(html + QStringLiteral("</table>"));
}

void EnzymeDetails::showNothing() {
    setPlainText(tr("Choose an enzyme in the table to see its details."));
}

} // namespace cleavora
