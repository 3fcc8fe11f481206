/*
 * Words a SequenceRefusal for the user, checking in turn for a file of several sequences, a text
 * without bases, and the first character that was not read.
 */
#include "report/SequenceRefusal.h"

#include "report/Quoting.h"

namespace cleavora {

std::string describe(const SequenceRefusal& refusal) {
    if (refusal.records > 1)
        return "The file holds " + std::to_string(refusal.records) +
               " sequences; give a file of one sequence";
    // Reached with one record or none, so an empty character means the text held no bases.
    if (refusal.character.empty())
        return "The sequence holds no bases: it is read from A, C, G and T";
    return "Not a DNA sequence: " + quotedName(refusal.character) + " at character " +
           std::to_string(refusal.position) +
           "; a sequence holds A, C, G, T and the IUPAC letters, with blanks, digits and line "
           "ends skipped";
}

} // namespace cleavora
