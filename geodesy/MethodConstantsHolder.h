// SPDX-License-Identifier: MIT
// What the classes of the projection methods (CProjectionMercatorVariantA and the like)
// share: the kernel's constants that their constructor derives once, whether the
// parameters make a usable method and, if not, why; and the return of their width-1
// Forward and Inverse calls, 1 for a point with a result, else 0.
//
// MethodConstants is the kernel's plain-data struct (geodesy/detail/*Constants.h, not
// installed): this header needs only its declaration. The constants are made in the
// method's own source, where the struct is complete, and are never changed afterwards,
// so copies of a method share them: copying and assigning a method need neither the
// struct nor code of the library, and a moved-from method is still a copy. Constants()
// stays valid while the method lives and is not assigned another method's constants.
#pragma once

#include <cmath>
#include <limits>
#include <memory>

template <class MethodConstants>
class CMethodConstantsHolder {
public:
    bool IsUsable() const { return m_pszRefusal == nullptr; }
    // nullptr when usable, else a sentence naming the parameter that makes the method
    // unusable; then every Forward and Inverse call returns 0.
    const char* Refusal() const { return m_pszRefusal; }
    // The kernel's constants, as the constructor derived them.
    const MethodConstants& Constants() const { return *m_pConstants; }

protected:
    CMethodConstantsHolder() = default;
    CMethodConstantsHolder(const CMethodConstantsHolder&) = default;
    CMethodConstantsHolder& operator=(const CMethodConstantsHolder&) = default;
    ~CMethodConstantsHolder() = default;

    // Called once by the method's constructor, in its source: the constants and the
    // refusal (nullptr: usable) that it derived from the parameters.
    void Hold(const MethodConstants& constants, const char* refusal)
    {
        m_pConstants = std::make_shared<const MethodConstants>(constants);
        m_pszRefusal = refusal;
    }

    // The return of a width-1 call whose kernel left north and east as they are: 1, or 0
    // when either is NaN (the kernel gives NaN in both outside its domain) or the method
    // is unusable.
    int Outcome(double north, double east) const
    {
        return IsUsable() && !std::isnan(north) && !std::isnan(east) ? 1 : 0;
    }
    // The same for a kernel that may leave one of the two NaN and not the other: on 0,
    // both become NaN.
    int OutcomeNaNInBoth(double& north, double& east) const
    {
        if (Outcome(north, east) == 1) return 1;
        north = east = std::numeric_limits<double>::quiet_NaN();
        return 0;
    }

private:
    std::shared_ptr<const MethodConstants> m_pConstants;  // never null once constructed
    const char* m_pszRefusal = nullptr;
};
