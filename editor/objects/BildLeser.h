#pragma once

// Makes the project reader read "-Picture(" records into pictures (tBild),
// reporting their damaged lines with their numbers. Called once at start,
// before a project is loaded.
void bild_satzart_anmelden();
