#include "EnzymeDetails.h"

#include "Locations.h"

#include <QStringList>

namespace cleavora {

namespace {

// "RB00993;" and "2(m6A);" read without REBASE's closing semicolon.
QString withoutClosingSemicolon(const std::string& text) {
    QString shown = fromUtf8(text);
    if (shown.endsWith(QLatin1Char(';')))
        shown.chop(1);
    return shown;
}

template <typename Name> QString names(const std::vector<Name>& list) {
    QStringList texts;
    for (const Name& name : list)
        texts.append(fromUtf8(name));
    return texts.isEmpty() ? EnzymeDetails::tr("none") : texts.join(QStringLiteral(", "));
}

QString field(const QString& label, const QString& value) {
    return QStringLiteral("<tr><th align=\"left\" valign=\"top\">%1</th><td>%2</td></tr>")
        .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

EnzymeDetails::EnzymeDetails(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    // Tab moves on to the next control, as in the rest of the window.
    setTabChangesFocus(true);
    showNothing();
}

void EnzymeDetails::showEnzyme(const std::vector<const REEnzyme*>& entries, const EnzymeRow& row) {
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
    setHtml(html + QStringLiteral("</table>"));
}

void EnzymeDetails::showNothing() {
    setPlainText(tr("Choose an enzyme in the table to see its details."));
}

} // namespace cleavora
