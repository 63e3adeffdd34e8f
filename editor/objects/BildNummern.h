#pragma once

#include <cstdint>

class tProjekt;

// Free picture numbers among the pictures of the open project (the project
// in work while one saves, loads or checks itself); without a project every
// number is free and the smallest is 1.

// True when no picture has this bildnummer.
bool BildnummerFrei(uint16_t nummer);
// The smallest Bildindex from 1 that no picture has.
uint16_t GetFreeBildindex();
// The smallest bildnummer from 1 that no picture has.
uint16_t GetFreeBildnummer();

// The same for a given project.
bool BildnummerFrei(const tProjekt &projekt, uint16_t nummer);
uint16_t GetFreeBildindex(const tProjekt &projekt);
uint16_t GetFreeBildnummer(const tProjekt &projekt);
