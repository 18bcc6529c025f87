#pragma once

// Which vector registers the processor this process runs on has (and the system saves), each
// asked once. Code built for those registers with a target attribute is called only where the
// answer is true.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
inline bool GProcessorHasAvx() {
    static const bool has = __builtin_cpu_supports("avx") != 0;
    return has;
}

inline bool GProcessorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

inline bool GProcessorHasAvx512f() {
    static const bool has = __builtin_cpu_supports("avx512f") != 0;
    return has;
}
#endif
