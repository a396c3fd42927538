#pragma once

#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vatrel {

/// A text box of one line or of many, as the key handling sees it. Positions start at 0.
class CasellaTesto {
public:
    /// None when the control is no text box, or is null.
    static std::optional<CasellaTesto> di(QWidget* controllo);

    bool MultiLine() const { return lines_ != nullptr; }
    QString Text() const;
    qsizetype SelStart() const;
    qsizetype SelLength() const;
    QString SelText() const { return Text().mid(SelStart(), SelLength()); }

    void Seleziona(qsizetype inizio, qsizetype lunghezza);
    /// Types over the selection, as the user would: a read-only box stays as it is.
    void Scrivi(const QString& testo);

private:
    CasellaTesto() = default;

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
};

} // namespace vatrel
