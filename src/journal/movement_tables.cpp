#include "journal/movement_tables.h"

#include "platform/error.h"

namespace vatrel {

const TabelleMovimenti& TabelleDi(Archivio archivio) {
    static const TabelleMovimenti primaNota{"MovPnTes", "MovPnDett", "MovPnIva"};
    static const TabelleMovimenti lavoro{"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"};
    static const TabelleMovimenti fittizio{"MovPnTesFitt", "MovPnDettFitt", "MovPnIvaFitt"};

    switch (archivio) {
    case Archivio::PrimaNota:
        return primaNota;
    case Archivio::Lavoro:
        return lavoro;
    case Archivio::Fittizio:
        return fittizio;
    }
    throw Error{errors::invalidCall, "Archivio dei movimenti sconosciuto"};
}

ChiaveLock LockDi(Archivio archivio, ChiaveMovimento movimento) {
    return {archivio == Archivio::Lavoro ? TipoLock::movimentoArchivio
                                         : TipoLock::movimentoPrimaNota,
            movimento.anno, movimento.numReg};
}

} // namespace vatrel
