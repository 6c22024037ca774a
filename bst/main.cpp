#include <iostream>

#include "bst/bst.h"
#include "tree/dialogue.h"

int main() {
    Bst tree;
    return runDialogue(tree, "How many numbers do you want to add to the bst? ",
                       Console{std::cin, std::cout, std::cerr, "searchtree"});
}
