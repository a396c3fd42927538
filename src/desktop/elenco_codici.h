#pragma once

#include "context/context.h"
#include "desktop/ricerca.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// The code of a row as a field shows it.
std::string CodiceDi(TipoCodice tipo, const Record& riga);

/// The filter of the codes, narrowed for accounts to one kind, if that is "1", "2" or "3".
std::string FiltroPerTipo(const Codici& codici, std::string_view tipoConto);

/// The rows of one look-up: code, description and the further columns. They are read once and
/// narrowed in memory, so what the user types never reaches a statement.
class ElencoCodici : public QAbstractTableModel {
public:
    /// Starts narrowed by the text of the field; when that is a whole code, complete.
    ElencoCodici(Context& context, Ricerca ricerca, std::string_view digitato);

    const Ricerca& ricerca() const { return ricerca_; }
    const QString& cercato() const { return cercato_; }
    /// The row of the code that the field held, else the first.
    int rigaIniziale() const { return rigaIniziale_; }

    /// Keeps the rows whose code begins with the text, or whose description holds it.
    void Restringi(const QString& testo);
    void Rileggi();

    const Record& riga(int numero) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Voce {
        Record riga;
        QString codice; ///< as it is compared
        QString descrizione;
    };

    std::string statement() const;
    QString chiave(const QString& codice) const;
    QString testoDi(const Value& valore) const;

    Context& context_;
    Ricerca ricerca_;
    std::string tipoConto_;
    std::vector<std::string> colonne_; ///< those after the code, as the catalogue spells them
    std::vector<Voce> voci_;
    std::vector<const Voce*> mostrate_;
    QString cercato_;
    int rigaIniziale_ = 0;
};

} // namespace vatrel
