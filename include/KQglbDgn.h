/* Degeneracy record of a kernel surface (dgnInf, the side codes DGN_...):
 * the kernel owns it and keeps one behind the definition of every surface
 * of revolution, cone, sphere and free-form surface; the surface model
 * reads it field by field. Its layout is in the kernel's header. */
#ifndef KQGLB_DGN_H
#define KQGLB_DGN_H

#include "fk.h"

#endif
