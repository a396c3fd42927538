#include "import_suppliers/num_prot.h"

#include "import/registri_iva.h"

#include <algorithm>
#include <limits>

namespace vatrel {

std::optional<ProtocolloAssegnato> NumProtDaTab(Context& context,
                                                const RichiestaProtocollo& richiesta) {
    const ClasseDocumento classe = ClasseDi(richiesta.psTipoReg, richiesta.psSegnoPrinc);
    const bool separate = NoteCreditoSeparate(context);
    ContatoreRegistro contatore{
        context,
        {richiesta.ptDataReg.year(), richiesta.psTipoReg, richiesta.psPreProt},
        separate && classe == ClasseDocumento::NotaCredito,
        richiesta.psTrasportatori};
    if (separate && classe == ClasseDocumento::Nessuna && !contatore.RegistroNuovo())
        return std::nullopt;

    if (contatore.UltimoNumero() == std::numeric_limits<int>::max())
        throw overflowError();
    const int numero = contatore.UltimoNumero() + 1;
    if (numero == 0)
        return std::nullopt;
    const Date data = std::max(richiesta.ptDataReg, contatore.UltimaData().value_or(Date{}));
    contatore.Porta(numero, data);
    return ProtocolloAssegnato{.protocollo = RifProtocollo{richiesta.psPreProt, numero, data},
                               .registroNuovo = contatore.RegistroNuovo()};
}

} // namespace vatrel
