#include "bst.h"
#include "bst_operations.h"
#include "program.h"

int main(int argc, char** argv) {
    Bst tree;
    return runProgram(tree, argc, argv, searchProgram);
}
