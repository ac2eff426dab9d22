#pragma once

// WB_VECTOR_CLONES before a function with a per-vertex loop builds it three
// times on x86-64: for the baseline every such processor has, for
// processors with AVX2 (eight floats a step and integer multiplies in
// vector registers, about three times the speed for the noise) and for
// those with AVX-512 (sixteen a step), picked when the program starts. Elsewhere (ARM's baseline already has
// its vector unit) and in sanitizer builds it is empty.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define WB_VECTOR_CLONES_OFF
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WB_VECTOR_CLONES_OFF
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(WB_VECTOR_CLONES_OFF)
#define WB_VECTOR_CLONES [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]
#else
#define WB_VECTOR_CLONES
#endif
