/*
 * Turns an errno value into a short Czech phrase through a single switch, without reading errno
 * itself. The phrases start in lower case and have no full stop, because FileProblemText and
 * LedgerProblemText put them after a colon.
 */
#include "CzechErrno.h"

#include <cerrno>

std::string CzechErrno(int error) {
    switch (error) {
    case ENOSPC:
        return "na disku není místo";
    case EDQUOT:
        return "vyčerpána disková kvóta";
    case EACCES:
        return "přístup odepřen";
    case EPERM:
        return "operace není povolena";
    case ENOENT:
        return "složka neexistuje";
    case ENOTDIR:
        return "část cesty není složka";
    case EROFS:
        return "systém souborů je jen pro čtení";
    case ENAMETOOLONG:
        return "název je příliš dlouhý";
    case EISDIR:
        return "je to složka";
    case EEXIST:
        return "soubor už existuje";
    case EIO:
        return "chyba čtení nebo zápisu na disku";
    case EFBIG:
        return "soubor je příliš velký";
    case ELOOP:
        return "příliš mnoho symbolických odkazů";
    // The limit of one process and the limit of the whole system read the same to a user.
    case EMFILE:
    case ENFILE:
        return "příliš mnoho otevřených souborů";
    case ENOMEM:
        return "nedostatek paměti";
    case EBUSY:
        return "soubor je právě používán";
    case ETXTBSY:
        return "soubor je právě spuštěn";
    case EXDEV:
        return "soubor a cíl leží na různých discích";
    // Zero ends here too, so an error left at its default reads "chyba systému číslo 0".
    default:
        return "chyba systému číslo " + std::to_string(error);
    }
}
