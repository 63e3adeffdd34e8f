#pragma once

class tBild;

// The picture editor's group and ungroup commands on the marked objects of
// a picture. Each pushes one undo snapshot before it changes anything and
// answers whether it did; the caller marks the project changed and redraws.

// Moves the marked objects (at least two) in their order into a new group at
// the end of the object list; the group is marked, its members not.
bool bild_gruppieren(tBild &bild);
// Moves the members of every marked group to the end of the object list, in
// their order and marked, and frees the emptied groups; the number of groups
// dissolved.
int bild_gruppen_aufloesen(tBild &bild);
