        ld r0, r1+2 ; not a pointer
        ldi r8 + 1, 5
        add r1 r2
        .extern far
        jmp far
        FOO r1
