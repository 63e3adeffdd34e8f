#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// The project owns its records in vectors of unique_ptr; the list pages find
// them by identity.

// Takes the record out of the list (the later ones move down) and frees it.
template <typename T, typename S>
void satzEntfernen(std::vector<std::unique_ptr<T>> &liste, const S *satz)
{
    liste.erase(std::remove_if(liste.begin(), liste.end(), [satz](const auto &p) { return p.get() == satz; }),
                liste.end());
}

