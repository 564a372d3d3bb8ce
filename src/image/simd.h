#pragma once
// Vector code is compiled where the target has SSE2, unless the build asks for the plain paths
// alone (cmake -DKAV_SCALAR=ON), so that the plain paths stay built and tested everywhere.
#if defined(__SSE2__) && !defined(KAV_SCALAR)
#define KAV_USE_SSE2 1
#endif
