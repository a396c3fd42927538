#include "desktop/elenco_codici.h"

#include "desktop/qt_text.h"
#include "desktop/tasto.h"
#include "platform/text.h"

#include <QDate>

#include <algorithm>
#include <utility>

namespace vatrel {
namespace {

/// The names that are columns of the table, each once. The list is the user's own text.
std::vector<std::string> ColonneReali(Context& context, TipoCodice tipo, std::string_view elenco) {
    const std::string_view nome = TabellaDi(tipo).tabella;
    const Table* tabella = context.ggDb.TabellaDao(nome);
    if (!tabella)
        throw Error{errors::unknownTable, concat("La tabella ", nome, " non esiste")};

    std::vector<std::string> colonne;
    for (const std::string& chiesta : Dividi(elenco, ",")) {
        const std::optional<std::size_t> posto = tabella->find(trim(chiesta));
        if (posto && std::ranges::count(colonne, tabella->columns()[*posto].name) == 0)
            colonne.push_back(tabella->columns()[*posto].name);
    }
    return colonne;
}

bool isNumber(const Value& valore) {
    return std::holds_alternative<std::int64_t>(valore.variant()) ||
           std::holds_alternative<double>(valore.variant()) ||
           std::holds_alternative<Currency>(valore.variant());
}

} // namespace

std::string CodiceDi(TipoCodice tipo, const Record& riga) {
    if (tipo != TipoCodice::Conto)
        return riga.LeggiCampo(TabellaDi(tipo).campoCodice);
    return CodiceConto{riga.LeggiCampo("Gruppo"), riga.LeggiCampo("Mastro"),
                       riga.LeggiCampo("Conto")}
        .testo();
}

std::string FiltroPerTipo(const Codici& codici, std::string_view tipoConto) {
    using namespace TipoPartita;
    if (codici.tipo != TipoCodice::Conto || !isOneOf(tipoConto, {generale, fornitore, cliente}))
        return codici.filtro;
    return ConFiltro("Tipo = " + ValoreSql(tipoConto, TipoValore::Testo), codici.filtro);
}

ElencoCodici::ElencoCodici(Context& context, Ricerca ricerca, std::string_view digitato)
    : context_{context}, ricerca_{std::move(ricerca)}, colonne_{ColonneReali(
                                                           context, ricerca_.codici.tipo,
                                                           "Descrizione," + ricerca_.colonne)} {
    QString testo = toQt(trim(digitato));
    if (ricerca_.codici.tipo == TipoCodice::Conto) {
        const auto tipoPer = [this](std::string_view codice) {
            return DecTipoContoPref(ricerca_.codici.selettore, codice, ricerca_.tasto);
        };
        tipoConto_ = tipoPer(digitato);
        // A letter that chose the kind is no part of what is sought.
        if (tipoConto_ != tipoPer(" ") && tipoConto_ != "0")
            testo.remove(0, 1);
    }
    Rileggi();

    const auto intero = std::ranges::find(voci_, chiave(testo), &Voce::codice);
    if (intero == voci_.end())
        Restringi(testo);
    else
        rigaIniziale_ = static_cast<int>(intero - voci_.begin());
}

std::string ElencoCodici::statement() const {
    const TabellaCodici& tabella = TabellaDi(ricerca_.codici.tipo);
    const std::string_view campiCodice =
        ricerca_.codici.tipo == TipoCodice::Conto ? "Gruppo, Mastro, Conto" : tabella.campoCodice;

    std::vector<std::string> colonne = colonne_;
    if (ricerca_.immagine) {
        std::ranges::copy(
            ColonneReali(context_, ricerca_.codici.tipo, ricerca_.immagine->NomeColImg),
            std::back_inserter(colonne));
    }
    std::string sql = concat("SELECT ", campiCodice);
    for (const std::string& colonna : colonne)
        sql += ", " + quoteName(colonna);
    sql += concat(" FROM ", tabella.tabella);

    if (const std::string filtro = FiltroPerTipo(ricerca_.codici, tipoConto_); !IsVuoto(filtro))
        sql += " WHERE " + filtro;
    const bool perDescrizione = ricerca_.tasto == tasti::F3;
    return concat(sql, " ORDER BY ", perDescrizione ? "Descrizione NULLS FIRST, " : "",
                  campiCodice);
}

void ElencoCodici::Rileggi() {
    std::vector<Voce> lette;
    for (const Record& letta : context_.ggDb.ApriRs(statement())) {
        lette.push_back({.riga = letta,
                         .codice = chiave(toQt(CodiceDi(ricerca_.codici.tipo, letta))),
                         .descrizione = toQt(letta.LeggiCampo("Descrizione")).toCaseFolded()});
    }
    beginResetModel();
    mostrate_.clear();
    voci_ = std::move(lette);
    endResetModel();
    Restringi(cercato_);
}

/// An account is typed with its dashes or without.
QString ElencoCodici::chiave(const QString& codice) const {
    QString piegato = codice.toCaseFolded();
    return ricerca_.codici.tipo == TipoCodice::Conto ? piegato.remove('-') : piegato;
}

void ElencoCodici::Restringi(const QString& testo) {
    const QString inizio = chiave(testo.trimmed());
    const QString parte = testo.trimmed().toCaseFolded();
    beginResetModel();
    cercato_ = testo;
    mostrate_.clear();
    // Codes come first: whoever types one and presses Enter means that one.
    for (const Voce& voce : voci_) {
        if (voce.codice.startsWith(inizio))
            mostrate_.push_back(&voce);
    }
    for (const Voce& voce : voci_) {
        if (!voce.codice.startsWith(inizio) && voce.descrizione.contains(parte))
            mostrate_.push_back(&voce);
    }
    endResetModel();
}

const Record& ElencoCodici::riga(int numero) const {
    return mostrate_.at(static_cast<std::size_t>(numero))->riga;
}

int ElencoCodici::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mostrate_.size());
}

int ElencoCodici::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colonne_.size()) + 1;
}

QString ElencoCodici::testoDi(const Value& valore) const {
    const Date* data = std::get_if<Date>(&valore.variant());
    if (!data)
        return toQt(valore.text());
    if (IsVuoto(*data))
        return {};
    const QString formato = toQt(context_.gsFormatoData).toLower().replace('m', 'M');
    return QDate{data->year(), data->month(), data->day()}.toString(formato);
}

QVariant ElencoCodici::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    const Record& letta = riga(index.row());
    const Value valore =
        index.column() == 0
            ? CodiceDi(ricerca_.codici.tipo, letta)
            : letta.ValoreCampo(colonne_.at(static_cast<std::size_t>(index.column() - 1)));
    if (role == Qt::DisplayRole)
        return testoDi(valore);
    return (Qt::AlignVCenter | (isNumber(valore) ? Qt::AlignRight : Qt::AlignLeft)).toInt();
}

QVariant ElencoCodici::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QString{"Codice"};
    // A server may spell its catalogue in small letters.
    const QString nome = toQt(colonne_.at(static_cast<std::size_t>(section - 1)));
    return nome.left(1).toUpper() + nome.mid(1);
}

} // namespace vatrel
