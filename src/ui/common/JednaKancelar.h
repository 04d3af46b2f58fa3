#pragma once
// The single-bookmaker instance of the odds window (number 125) takes its bookmaker through
// this interface besides TViceKursuOkno.
class TJednaKancelarOkno {
public:
    virtual ~TJednaKancelarOkno() = default;
    // One bookmaker only (JednaSazkovka) and which (Sazkovka).
    virtual void NastavJednuSazkovku(int kancelar) = 0;
};

inline constexpr int JednaKancelarFormNumber = 125;
