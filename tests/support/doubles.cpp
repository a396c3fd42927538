#include "support/doubles.h"

#include "platform/conversions.h"

#include <gtest/gtest.h>

namespace vatrel::testing {
namespace {

class RecordedProgress : public VelkAvanzamento {
public:
    explicit RecordedProgress(ScriptedUser& user) : user_{user} {}
    ~RecordedProgress() override { user_.progressOpen = false; }

    void Avvia(std::string_view, std::string_view) override { user_.progressOpen = true; }
    void ImpostaTotale(int totale) override { user_.progressTotal = totale; }
    void Passo(int fatti, std::string_view) override { user_.progressDone = fatti; }
    void Termina() override { user_.progressOpen = false; }

private:
    ScriptedUser& user_;
};

/// Without a scripted answer the user gives up, so that a retry loop ends.
template <typename Answer>
Answer nextAnswer(std::deque<Answer>& script, Answer givingUp, const std::string& question) {
    if (script.empty()) {
        ADD_FAILURE() << "No answer was scripted for: " << question;
        return givingUp;
    }
    const Answer answer = script.front();
    script.pop_front();
    return answer;
}

std::string parameterText(const ParametroMenu& parametro) {
    if (const auto* single = std::get_if<Value>(&parametro))
        return single->text();
    std::vector<std::string> elements;
    for (const Value& element : std::get<std::vector<Value>>(parametro))
        elements.push_back(element.text());
    return "[" + join(elements, ",") + "]";
}

} // namespace

void ScriptedUser::read(const std::string& text) {
    messages.push_back(text);
    if (inTransaction && inTransaction())
        ADD_FAILURE() << "A box was shown inside a transaction: " << text;
    if (whileBoxIsOpen)
        whileBoxIsOpen();
}

int ScriptedUser::msgCom(const Messaggio& messaggio) {
    read(messaggio.psLabel);
    return messaggio.pvCom2 ? nextAnswer(answers, 2, messaggio.psLabel) : 1;
}

Risposta ScriptedUser::MsgBox(const MessaggioSistema& messaggio) {
    read(messaggio.testo);
    if (messaggio.pulsanti == Pulsanti::Ok)
        return Risposta::Ok;
    return nextAnswer(systemAnswers, Risposta::Annulla, messaggio.testo);
}

std::unique_ptr<VelkAvanzamento> ScriptedUser::NuovoAvanzamento() {
    return std::make_unique<RecordedProgress>(*this);
}

void MemoryMenu::setPersonal(const std::string& section, const std::string& key,
                             const std::string& value) {
    values["Personal." + section + ".§" + key] = value;
}

void MemoryMenu::requireRunning() const {
    if (gone)
        throw Error{errors::menuUnavailable, "Il menu non risponde"};
}

void MemoryMenu::record(const std::vector<std::string>& call) {
    requireRunning();
    calls.push_back(join(call, "|"));
}

void MemoryMenu::Collega(const std::string& idMenu, const std::string& keyPrim,
                         const std::string& keySec) {
    record({"Collega", idMenu, keyPrim, keySec});
}

void MemoryMenu::Scollega() {
    record({"Scollega"});
}

std::string MemoryMenu::LeggiValore(std::string_view nome) {
    requireRunning();
    const auto found = values.find(nome);
    if (found != values.end())
        return found->second;
    return std::string{startsWithText(nome, "Personal.") ? valorePersonaleAssente : ""};
}

void MemoryMenu::ScriviValore(const std::string& nome, const std::string& valore) {
    requireRunning();
    values[nome] = valore;
}

Date MemoryMenu::DataLavoro() {
    return InData(LeggiValore("DataLavoro")).value();
}

std::string MemoryMenu::PercorsoIni() {
    requireRunning();
    return percorsoIni;
}

DatiLancio MemoryMenu::DatiAvvio() {
    requireRunning();
    return datiAvvio;
}

Value MemoryMenu::InviaComando(const std::string& comando, const std::string& destinatario,
                               const ParametroMenu& parametro) {
    record({"InviaComando", comando, destinatario, parameterText(parametro)});
    return replies[comando];
}

void MemoryMenu::RichiediLancio(const std::string& destinatario, const std::string& comando) {
    record({"RichiediLancio", destinatario, comando});
}

void MemoryMenu::RegistraForm(const std::string& caption, const std::string& nome,
                              const std::string& keySec) {
    record({"RegistraForm", caption, nome, keySec});
}

void MemoryMenu::Attiva(const std::string& keySec) {
    record({"Attiva", keySec});
}

void MemoryMenu::RilasciaChiave(const std::string& keySec) {
    record({"RilasciaChiave", keySec});
}

void MemoryMenu::AttivaMenu(const std::string& destinatario) {
    record({"AttivaMenu", destinatario});
}

void MemoryMenu::TornaALanciante(const std::string& keyLancia, const std::string& keySecLancia,
                                 const std::string& paramLancia) {
    record({"TornaALanciante", keyLancia, keySecLancia, paramLancia});
}

} // namespace vatrel::testing
