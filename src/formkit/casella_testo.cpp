#include "formkit/casella_testo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vatrel {

std::optional<CasellaTesto> CasellaTesto::di(QWidget* controllo) {
    CasellaTesto casella;
    casella.line_ = qobject_cast<QLineEdit*>(controllo);
    casella.lines_ = qobject_cast<QPlainTextEdit*>(controllo);
    if (!casella.line_ && !casella.lines_)
        return std::nullopt;
    return casella;
}

QString CasellaTesto::Text() const {
    return lines_ ? lines_->toPlainText() : line_->text();
}

qsizetype CasellaTesto::SelStart() const {
    if (lines_)
        return lines_->textCursor().selectionStart();
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

qsizetype CasellaTesto::SelLength() const {
    return lines_ ? lines_->textCursor().selectionEnd() - SelStart() : line_->selectionLength();
}

void CasellaTesto::Seleziona(qsizetype inizio, qsizetype lunghezza) {
    if (!lines_) {
        line_->setSelection(static_cast<int>(inizio), static_cast<int>(lunghezza));
        return;
    }
    QTextCursor cursor = lines_->textCursor();
    cursor.setPosition(static_cast<int>(inizio));
    cursor.setPosition(static_cast<int>(inizio + lunghezza), QTextCursor::KeepAnchor);
    lines_->setTextCursor(cursor);
}

void CasellaTesto::Scrivi(const QString& testo) {
    if (lines_ && !lines_->isReadOnly())
        lines_->insertPlainText(testo);
    else if (line_ && !line_->isReadOnly())
        line_->insert(testo);
}

} // namespace vatrel
